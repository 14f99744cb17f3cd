// Collatz sequences: prints the sequence for 27, then finds the starting
// number below 10000 with the longest chain and the highest peak value.
#include <iostream>

// Counts steps, not numbers, and includes the start in the peak: 3 goes 10, 5, 16, 8, 4, 2, 1,
// giving 7 steps and peak 16. n must be positive, since 0 halves to itself forever.
int chainLength(long long n, long long& peak) {
    int steps = 0;
    peak = n;
    while (n != 1) {
        if (n % 2 == 0) {
            n = n / 2;
        } else {
            n = 3 * n + 1;
        }
        if (n > peak) {
            peak = n;
        }
        steps++;
    }
    return steps;
}

int main() {
    long long n = 27;
    std::cout << "Collatz sequence of 27:";
    int printed = 0;
    while (n != 1) {
        std::cout << " " << n;
        n = (n % 2 == 0) ? n / 2 : 3 * n + 1;
        printed++;
        if (printed % 16 == 0) {
            std::cout << "\n ";
        }
    }
    // The loop stops on reaching 1 without printing it, so it is added here.
    std::cout << " 1\n";

    int bestStart = 1, bestLength = 0;
    long long highest = 0, highestStart = 1;
    long long totalSteps = 0;
    for (int start = 1; start < 10000; start++) {
        long long peak = 0;
        int len = chainLength(start, peak);
        totalSteps += len;
        // Strict comparisons here and for the peak keep the smallest start on a tie. Start 1 has
        // length 0 and leaves the initial values standing.
        if (len > bestLength) {
            bestLength = len;
            bestStart = start;
        }
        if (peak > highest) {
            highest = peak;
            highestStart = start;
        }
    }
    std::cout << "Longest chain below 10000 starts at " << bestStart << " with " << bestLength
              << " steps\n";
    std::cout << "Highest peak " << highest << " reached from " << highestStart << "\n";
    // 9999 is the number of starts tried and must follow the loop bound; the division drops the
    // fraction.
    std::cout << "Average steps: " << totalSteps / 9999 << "\n";
    return 0;
}
