// Memoized Fibonacci: a recursive version with a std::vector cache, a
// bottom-up loop version, and a check that both agree up to fib(90).
#include <iostream>
#include <vector>

// Fills a shared table of Fibonacci values by recursion, then checks each value against a
// two-variable loop. The table must be sized and set to -1 before the recursive version runs,
// because it is indexed without a bounds check.
std::vector<long long> memo;
int calls = 0;

long long fib(int n) {
    calls++;
    if (n < 2) return n;
    // No Fibonacci number is negative, so -1 can mark an empty slot.
    if (memo[n] != -1) return memo[n];
    memo[n] = fib(n - 1) + fib(n - 2);
    return memo[n];
}

long long fibLoop(int n) {
    // b runs one term ahead of a, so n = 91 is the largest input that fits in 64 bits.
    long long a = 0, b = 1;
    for (int i = 0; i < n; i++) {
        long long next = a + b;
        a = b;
        b = next;
    }
    return a;
}

int main() {
    const int N = 90;
    memo.assign(N + 1, -1);
    // Entries 2 to 90 are each computed once with two calls, so this takes 2 * 89 + 1 = 179 calls.
    long long top = fib(N);
    std::cout << "fib(" << N << ") = " << top << " using " << calls << " calls\n";
    int mismatches = 0;
    for (int n = 0; n <= N; n++) {
        if (fib(n) != fibLoop(n)) mismatches++;
        if (n % 10 == 0) {
            std::cout << "fib(" << n << ") = " << fibLoop(n) << "\n";
        }
    }
    std::cout << "mismatches: " << mismatches << "\n";
    int evenCount = 0;
    long long evenSum = 0;
    for (int n = 0; n <= N; n++) {
        // Slots 0 and 1 still hold -1, since the base cases return before storing, so the even
        // number 0 is not counted.
        if (memo[n] != -1 && memo[n] % 2 == 0 && memo[n] < 4000000) {
            evenCount++;
            evenSum += memo[n];
        }
    }
    std::cout << "even Fibonacci numbers below four million: " << evenCount << ", sum " << evenSum
              << "\n";
    return 0;
}
