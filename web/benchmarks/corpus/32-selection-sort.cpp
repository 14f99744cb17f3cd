// Selection sort on 2000 numbers made with std::srand(42) / std::rand,
// sorting a copy in descending order too, and counting swaps.
#include <cstdlib>
#include <iostream>
#include <vector>

// Sorts two copies of the same random numbers, one ascending and one descending, by picking the
// best remaining element for each position and swapping it in. The two results are then checked
// against each other, and the sums before and after are printed to reveal lost or changed values.
int selectionSort(std::vector<int>& v, bool ascending) {
    int swaps = 0;
    // With a signed size, n - 1 is -1 for an empty vector and the loop is skipped; an unsigned one
    // would wrap to a huge value.
    int n = static_cast<int>(v.size());
    for (int i = 0; i < n - 1; i++) {
        int best = i;
        for (int j = i + 1; j < n; j++) {
            // The strict comparison keeps the earliest of equal elements, which avoids needless
            // swaps.
            bool better = ascending ? (v[j] < v[best]) : (v[j] > v[best]);
            if (better) best = j;
        }
        if (best != i) {
            int tmp = v[i];
            v[i] = v[best];
            v[best] = tmp;
            swaps++;
        }
    }
    return swaps;
}

int main() {
    std::srand(42);
    std::vector<int> numbers;
    for (int i = 0; i < 2000; i++) {
        numbers.push_back(std::rand() % 5000);
    }
    long long sumBefore = 0;
    for (int x : numbers) sumBefore += x;

    std::vector<int> up = numbers, down = numbers;
    int swapsUp = selectionSort(up, true);
    int swapsDown = selectionSort(down, false);

    long long sumAfter = 0;
    bool ok = true;
    for (std::size_t i = 0; i < up.size(); i++) {
        sumAfter += up[i];
        if (i > 0 && up[i - 1] > up[i]) ok = false;
        // The descending copy must mirror the ascending one: up[0] is compared with down[1999].
        if (up[i] != down[down.size() - 1 - i]) ok = false;
    }
    std::cout << "ascending swaps: " << swapsUp << ", descending swaps: " << swapsDown << "\n";
    std::cout << "sum before " << sumBefore << ", after " << sumAfter << "\n";
    std::cout << "checks " << (ok ? "passed" : "FAILED") << "\n";
    std::cout << "min " << up.front() << ", max " << up.back() << "\n";
    std::cout << "every 200th:";
    for (std::size_t i = 0; i < up.size(); i += 200) std::cout << " " << up[i];
    std::cout << "\n";
    return 0;
}
