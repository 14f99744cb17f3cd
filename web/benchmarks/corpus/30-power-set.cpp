// Power set by recursion: prints all 16 subsets of {1,2,3,4}, then counts
// the subsets of {1..15} by their sum (include/exclude recursion).
#include <iostream>
#include <vector>

// Explores include/exclude choices in three ways: printing each subset, counting the subsets with
// one given sum, and tallying all sums in one run. The printer shares a single vector across its
// recursion, so each push is undone by a pop before returning. The tally and the direct count are
// compared for the sum 40.
void printSubsets(const std::vector<int>& items, std::size_t index, std::vector<int>& chosen) {
    if (index == items.size()) {
        std::cout << "{";
        for (std::size_t i = 0; i < chosen.size(); i++) {
            if (i > 0) std::cout << ", ";
            std::cout << chosen[i];
        }
        std::cout << "}\n";
        return;
    }
    printSubsets(items, index + 1, chosen);  // leave it out
    chosen.push_back(items[index]);
    printSubsets(items, index + 1, chosen);  // put it in
    chosen.pop_back();
}

int countSums(int next, int last, int remaining) {
    // This test must come before the range test, or a sum completed by the last number would be
    // lost: countSums(15, 15, 15) reaches countSums(16, 15, 0), which returns 1.
    if (remaining == 0) return 1;
    if (next > last || remaining < 0) return 0;
    return countSums(next + 1, last, remaining - next) + countSums(next + 1, last, remaining);
}

void sumHistogram(int next, int last, int sum, std::vector<int>& hist) {
    if (next > last) {
        hist[sum]++;
        return;
    }
    sumHistogram(next + 1, last, sum, hist);
    sumHistogram(next + 1, last, sum + next, hist);
}

int main() {
    std::vector<int> items = {1, 2, 3, 4};
    std::vector<int> chosen;
    printSubsets(items, 0, chosen);
    for (int target = 10; target <= 60; target += 10) {
        std::cout << "subsets of 1..15 summing to " << target << ": " << countSums(1, 15, target)
                  << "\n";
    }
    // 1 + 2 + ... + 15 = 120, so 121 slots cover every sum that sumHistogram uses as an index.
    std::vector<int> hist(121, 0);
    sumHistogram(1, 15, 0, hist);
    int total = 0;
    for (int target = 0; target <= 120; target++) total += hist[target];
    std::cout << "histogram agrees for 40? " << (hist[40] == countSums(1, 15, 40) ? "yes" : "no")
              << "\n";
    std::cout << "all subsets counted by sum: " << total << " (2^15 = " << (1 << 15) << ")\n";
    return 0;
}
