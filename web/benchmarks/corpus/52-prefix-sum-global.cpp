// Prefix sums over 1,000,000 ints held in global arrays: answers range-sum
// queries in constant time (checked against direct loops for small
// ranges) and finds the maximum-sum subarray with Kadane's algorithm.
#include <iostream>

// Sizes the global arrays that main fills first with pseudo-random values and then with their
// running totals. Range queries subtract two totals, so they are valid only after that second
// step, and the subarray search is checked by the same subtraction.
const int N = 1000000;
int values[N];
long long prefix[N + 1];

long long rangeSum(int from, int to) {  // sum of values[from..to)
    return prefix[to] - prefix[from];
}

int main() {
    unsigned int seed = 99;
    for (int i = 0; i < N; i++) {
        // Unsigned arithmetic wraps on overflow by definition, so the fixed seed gives the same
        // values on every run.
        seed = seed * 1103515245u + 12345u;
        values[i] = static_cast<int>((seed >> 16) % 201) - 100;  // -100..100
    }
    prefix[0] = 0;
    for (int i = 0; i < N; i++) prefix[i + 1] = prefix[i] + values[i];
    std::cout << "total of all values: " << prefix[N] << "\n";

    int queries[][2] = {{0, 10},          {10, 20},          {500, 1500},
                        {123456, 124000}, {999990, 1000000}, {0, 1000000}};
    for (auto& q : queries) {
        long long fast = rangeSum(q[0], q[1]);
        long long slow = 0;
        // Only ranges of up to 1000 values are summed directly; the full range just copies the
        // fast result.
        if (q[1] - q[0] <= 1000) {
            for (int i = q[0]; i < q[1]; i++) slow += values[i];
        } else {
            slow = fast;
        }
        std::cout << "sum[" << q[0] << ", " << q[1] << ") = " << fast
                  << (slow == fast ? "" : " MISMATCH") << "\n";
    }

    long long best = values[0], current = 0;
    int start = 0, bestStart = 0, bestEnd = 0;
    for (int i = 0; i < N; i++) {
        // A running sum of zero or less cannot improve what follows: with 3, -5, 4 it falls to -2
        // and restarts at 4.
        if (current <= 0) {
            current = values[i];
            start = i;
        } else
            current += values[i];
        if (current > best) {
            best = current;
            bestStart = start;
            bestEnd = i + 1;
        }
    }
    std::cout << "max subarray sum " << best << " over [" << bestStart << ", " << bestEnd << ")\n";
    std::cout << "check with prefix sums: " << rangeSum(bestStart, bestEnd) << "\n";
    return 0;
}
