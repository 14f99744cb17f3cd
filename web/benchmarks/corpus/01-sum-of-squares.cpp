// Sum of squares: adds up 1..n, squares and cubes with loops for n = 1..20
// and checks each total against the closed-form formula.
#include <iostream>

int main() {
    std::cout << "n\tsum\tsquares\tcubes\tformulas ok?\n";
    int allGood = 0;
    for (int n = 1; n <= 20; n++) {
        long long sum = 0;
        long long squares = 0;
        long long cubes = 0;
        for (int i = 1; i <= n; i++) {
            sum += i;
            squares += i * i;
            cubes += (long long)i * i * i;
        }
        long long f1 = (long long)n * (n + 1) / 2;
        long long f2 = (long long)n * (n + 1) * (2 * n + 1) / 6;
        long long f3 = f1 * f1;
        bool ok = (sum == f1) && (squares == f2) && (cubes == f3);
        if (ok) {
            allGood++;
        }
        std::cout << n << "\t" << sum << "\t" << squares << "\t" << cubes << "\t"
                  << (ok ? "yes" : "NO") << "\n";
    }
    std::cout << allGood << " of 20 rows match the formulas\n";

    // Sum of the odd numbers is always a perfect square.
    int oddSum = 0;
    for (int k = 1; k <= 10; k++) {
        oddSum += 2 * k - 1;
        std::cout << "first " << k << " odd numbers sum to " << oddSum << "\n";
    }
    return 0;
}
