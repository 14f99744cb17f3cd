// 0/1 knapsack by dynamic programming: a 2D table for 12 items and
// capacity 50, reconstructs the chosen items, and checks the answer with
// the space-saving 1D version for every capacity.
#include <iostream>
#include <string>
#include <vector>

// Feeds two versions of the same computation in main. The 2D table keeps a row for each number of
// items considered, which lets the chosen items be traced back; the flat array keeps only the
// latest values and is compared with the last row.
struct Item {
    std::string name;
    int weight;
    int value;
};

int main() {
    std::vector<Item> items = {
        {"tent", 11, 50},  {"stove", 4, 20}, {"water", 9, 45},  {"map", 1, 10},
        {"camera", 3, 25}, {"food", 8, 40},  {"book", 2, 5},    {"jacket", 6, 30},
        {"torch", 2, 15},  {"rope", 5, 12},  {"laptop", 7, 35}, {"chair", 10, 18},
    };
    const int CAP = 50;
    const int n = static_cast<int>(items.size());
    std::vector<std::vector<int>> best(n + 1, std::vector<int>(CAP + 1, 0));
    for (int i = 1; i <= n; i++) {
        for (int c = 0; c <= CAP; c++) {
            best[i][c] = best[i - 1][c];
            int w = items[i - 1].weight;
            // Testing w <= c first keeps the index from going negative. Reading row i - 1 means
            // item i is used at most once.
            if (w <= c && best[i - 1][c - w] + items[i - 1].value > best[i][c]) {
                best[i][c] = best[i - 1][c - w] + items[i - 1].value;
            }
        }
    }
    std::cout << "best value with capacity " << CAP << ": " << best[n][CAP] << "\n";
    int c = CAP, totalWeight = 0;
    std::cout << "take:";
    for (int i = n; i >= 1; i--) {
        // A value that differs from the row above means item i was taken, so earlier rows are read
        // at the remaining capacity.
        if (best[i][c] != best[i - 1][c]) {
            std::cout << " " << items[i - 1].name;
            c -= items[i - 1].weight;
            totalWeight += items[i - 1].weight;
        }
    }
    std::cout << "\ntotal weight: " << totalWeight << "\n";

    std::vector<int> flat(CAP + 1, 0);
    for (const Item& it : items) {
        // Capacity runs downwards so that the smaller entries still exclude this item. Going
        // upwards, the map (weight 1, value 10) would count twice and give 20 at capacity 2.
        for (int cap = CAP; cap >= it.weight; cap--) {
            if (flat[cap - it.weight] + it.value > flat[cap])
                flat[cap] = flat[cap - it.weight] + it.value;
        }
    }
    int agree = 0;
    for (int cap = 0; cap <= CAP; cap++) {
        if (flat[cap] == best[n][cap]) agree++;
        if (cap % 10 == 0) std::cout << "capacity " << cap << ": " << flat[cap] << "\n";
    }
    std::cout << "1D and 2D tables agree on " << agree << " of " << CAP + 1 << " capacities\n";
    return 0;
}
