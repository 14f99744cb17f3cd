// Naive recursive Fibonacci: computes fib(0)..fib(25) with plain double
// recursion and counts how many calls each one needed.
#include <iostream>

long long calls = 0;

int fib(int n) {
    calls++;
    if (n < 2) {
        return n;
    }
    return fib(n - 1) + fib(n - 2);
}

int main() {
    long long totalCalls = 0;
    for (int n = 0; n <= 25; n++) {
        calls = 0;
        int value = fib(n);
        totalCalls += calls;
        std::cout << "fib(" << n << ") = " << value << "  calls: " << calls << "\n";
    }
    std::cout << "total calls: " << totalCalls << "\n";
    // calls(n) = 2 * fib(n + 1) - 1, check it for n = 20
    calls = 0;
    fib(20);
    int expected = 2 * 10946 - 1;
    std::cout << "calls for fib(20): " << calls << ", formula says " << expected << "\n";
    return 0;
}
