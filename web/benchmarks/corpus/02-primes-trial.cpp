// Primes by trial division: finds all primes below 20000, counts them,
// counts twin primes and prints the last ten primes found.
#include <iostream>
#include <vector>

bool isPrime(int n) {
    if (n < 2) {
        return false;
    }
    if (n % 2 == 0) {
        return n == 2;
    }
    // Even numbers are settled above, so only odd divisors are tried. A composite n has a divisor
    // no larger than its square root, and the bound must include equality: for 9, d = 3 passes 9
    // <= 9 and finds the divisor.
    for (int d = 3; d * d <= n; d += 2) {
        if (n % d == 0) {
            return false;
        }
    }
    return true;
}

int main() {
    const int LIMIT = 20000;
    std::vector<int> primes;
    for (int n = 2; n < LIMIT; n++) {
        if (isPrime(n)) {
            primes.push_back(n);
        }
    }
    std::cout << "There are " << primes.size() << " primes below " << LIMIT << "\n";

    int twins = 0;
    for (std::size_t i = 1; i < primes.size(); i++) {
        // Compares neighbours only, so 3, 5, 7 counts as two pairs.
        if (primes[i] - primes[i - 1] == 2) {
            twins++;
        }
    }
    std::cout << "Twin prime pairs: " << twins << "\n";

    int biggestGap = 0;
    int gapStart = 0;
    for (std::size_t i = 1; i < primes.size(); i++) {
        int gap = primes[i] - primes[i - 1];
        // The strict comparison keeps the first of equally big gaps.
        if (gap > biggestGap) {
            biggestGap = gap;
            gapStart = primes[i - 1];
        }
    }
    std::cout << "Biggest gap: " << biggestGap << " after " << gapStart << "\n";

    std::cout << "Last ten primes:";
    // Needs at least ten primes: the subtraction is unsigned, so with fewer it would wrap to a
    // huge index and the loop would print nothing.
    for (std::size_t i = primes.size() - 10; i < primes.size(); i++) {
        std::cout << " " << primes[i];
    }
    std::cout << "\n";
    return 0;
}
