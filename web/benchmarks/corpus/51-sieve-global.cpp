// Sieve of Eratosthenes up to 2,000,000 in a global bool array: counts the
// primes, shows how many fall in each block of 200,000, and prints the
// largest few.
#include <iostream>

const int LIMIT = 2000000;
bool composite[LIMIT + 1];

int main() {
    composite[0] = composite[1] = true;
    for (int i = 2; (long long)i * i <= LIMIT; i++) {
        if (composite[i]) continue;
        for (int j = i * i; j <= LIMIT; j += i) {
            composite[j] = true;
        }
    }
    int total = 0;
    long long sum = 0;
    int block = 0;
    for (int n = 2; n <= LIMIT; n++) {
        if (!composite[n]) {
            total++;
            sum += n;
            block++;
        }
        if (n % 200000 == 0) {
            std::cout << "primes up to " << n << ": " << total << " (" << block
                      << " in this block)\n";
            block = 0;
        }
    }
    std::cout << "total primes up to " << LIMIT << ": " << total << "\n";
    std::cout << "sum of those primes: " << sum << "\n";
    std::cout << "largest five:";
    int shown = 0;
    for (int n = LIMIT; n > 1 && shown < 5; n--) {
        if (!composite[n]) {
            std::cout << " " << n;
            shown++;
        }
    }
    std::cout << "\n";
    return 0;
}
