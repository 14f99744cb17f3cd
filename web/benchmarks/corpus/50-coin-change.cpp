// Coin change by dynamic programming: counts the ways to make amounts from
// UK coins, finds the fewest coins for some amounts, and shows a coin set
// where the greedy method is not optimal.
#include <iostream>
#include <vector>

// Builds answers for all amounts up to a limit from those for smaller amounts. Looping over coins
// on the outside counts each combination once whatever its order, so 5p has 4 ways. The main
// function then compares the fewest-coin table with the greedy count.
std::vector<long long> countWays(const std::vector<int>& coins, int maxAmount) {
    std::vector<long long> ways(maxAmount + 1, 0);
    ways[0] = 1;
    for (int coin : coins) {
        for (int a = coin; a <= maxAmount; a++) ways[a] += ways[a - coin];
    }
    return ways;
}

std::vector<int> fewestCoins(const std::vector<int>& coins, int maxAmount) {
    // Marks amounts not reached yet, and is small enough that adding 1 cannot overflow an int.
    const int INF = 1000000;
    std::vector<int> best(maxAmount + 1, INF);
    best[0] = 0;
    for (int a = 1; a <= maxAmount; a++) {
        for (int coin : coins) {
            if (coin <= a && best[a - coin] + 1 < best[a]) best[a] = best[a - coin] + 1;
        }
    }
    return best;
}

// Takes the last coin first, so the list must be in ascending order. For {1, 3, 4} and amount 6 it
// uses 4 + 1 + 1, three coins, where 3 + 3 needs two.
int greedy(const std::vector<int>& coins, int amount) {
    int used = 0;
    for (int i = static_cast<int>(coins.size()) - 1; i >= 0; i--) {
        while (amount >= coins[i]) {
            amount -= coins[i];
            used++;
        }
    }
    return used;
}

int main() {
    std::vector<int> uk = {1, 2, 5, 10, 20, 50, 100, 200};
    std::vector<long long> ways = countWays(uk, 500);
    for (int a : {1, 5, 10, 50, 100, 200, 500}) {
        std::cout << "ways to make " << a << "p: " << ways[a] << "\n";
    }
    std::vector<int> fewest = fewestCoins(uk, 500);
    for (int a : {3, 37, 99, 288, 499}) {
        std::cout << "fewest coins for " << a << "p: " << fewest[a] << " (greedy " << greedy(uk, a)
                  << ")\n";
    }
    std::vector<int> odd = {1, 3, 4};
    std::vector<int> oddBest = fewestCoins(odd, 30);
    int greedyWorse = 0;
    for (int a = 1; a <= 30; a++) {
        int g = greedy(odd, a);
        // Greedy can never beat the optimum, so any difference means it used more coins.
        if (g != oddBest[a]) {
            std::cout << "coins {1,3,4}, amount " << a << ": best " << oddBest[a] << ", greedy "
                      << g << "\n";
            greedyWorse++;
        }
    }
    std::cout << "greedy was worse for " << greedyWorse << " amounts\n";
    return 0;
}
