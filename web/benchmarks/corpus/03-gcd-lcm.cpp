// GCD and LCM: reads pairs of positive integers from standard input and
// prints their greatest common divisor (Euclid's algorithm) and least
// common multiple, along with the number of Euclid steps taken.
#include <iostream>

long long gcd(long long a, long long b, int& steps) {
    steps = 0;
    while (b != 0) {
        long long r = a % b;
        a = b;
        b = r;
        steps++;
    }
    return a;
}

int main() {
    long long a, b;
    int pairs = 0;
    while (std::cin >> a >> b) {
        if (a <= 0 || b <= 0) {
            std::cout << "skipping " << a << " " << b << " (need positive numbers)\n";
            continue;
        }
        int steps = 0;
        long long g = gcd(a, b, steps);
        long long l = a / g * b;
        std::cout << "gcd(" << a << ", " << b << ") = " << g << "  lcm = " << l
                  << "  steps = " << steps << "\n";
        pairs++;
    }
    std::cout << "Processed " << pairs << " pairs\n";

    // LCM of 1..20 by folding pairwise.
    long long all = 1;
    for (long long k = 1; k <= 20; k++) {
        int steps = 0;
        all = all / gcd(all, k, steps) * k;
    }
    std::cout << "lcm(1..20) = " << all << "\n";
    return 0;
}
