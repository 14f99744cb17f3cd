// Recursion basics: factorial, power, digit sum and gcd written
// recursively, checked against loop versions for a range of inputs.
#include <iostream>

// Each recursive function shrinks its argument towards a base case that returns directly. main
// compares factorial and gcd with loops and prints the others' results.
unsigned long long factorial(int n) {
    if (n <= 1) return 1;
    return n * factorial(n - 1);
}

// Halving the exponent keeps recursion shallow: 3^5 takes half = 9, then 9 * 9 * 3 = 243. exp must
// not be negative.
long long power(long long base, int exp) {
    if (exp == 0) return 1;
    long long half = power(base, exp / 2);
    if (exp % 2 == 0) return half * half;
    return half * half * base;
}

int digitSum(long long n) {
    if (n < 10) return static_cast<int>(n);
    return static_cast<int>(n % 10) + digitSum(n / 10);
}

// If a < b, the first call swaps them: (4,6), (6,4), (4,2), (2,0) gives 2.
int gcd(int a, int b) {
    if (b == 0) return a;
    return gcd(b, a % b);
}

int main() {
    unsigned long long loopValue = 1;
    // 20! is the largest factorial that fits in 64 bits.
    for (int n = 0; n <= 20; n++) {
        if (n > 0) loopValue *= n;
        unsigned long long f = factorial(n);
        std::cout << n << "! = " << f << (f == loopValue ? "" : "  MISMATCH") << "\n";
    }
    for (int e = 0; e <= 35; e += 5) {
        std::cout << "3^" << e << " = " << power(3, e) << "\n";
    }
    std::cout << "digit sum of 2^50 = " << digitSum(power(2, 50)) << "\n";
    int agree = 0;
    for (int a = 1; a <= 60; a++) {
        for (int b = 1; b <= 60; b++) {
            int x = a, y = b;
            while (y != 0) {
                int t = x % y;
                x = y;
                y = t;
            }
            if (x == gcd(a, b)) agree++;
        }
    }
    std::cout << "recursive gcd agrees with loop gcd in " << agree << " of 3600 cases\n";
    return 0;
}
