// Bubble sort on 2000 numbers from a simple linear congruential generator,
// with the early-exit flag; counts passes, comparisons and swaps.
#include <iostream>

// Fills a global array with repeatable pseudo-random values below 10000, bubble sorts it in
// ascending order and verifies the order in a separate scan. Each pass carries the largest
// remaining value to the end of the unsorted part.
const int N = 2000;
int data[N];

int main() {
    unsigned int seed = 12345;
    for (int i = 0; i < N; i++) {
        // Unsigned arithmetic wraps around by definition; a signed seed would overflow with
        // undefined behaviour.
        seed = seed * 1103515245u + 12345u;
        data[i] = static_cast<int>((seed / 65536) % 10000);
    }
    std::cout << "first ten before:";
    for (int i = 0; i < 10; i++) std::cout << " " << data[i];
    std::cout << "\n";

    long long comparisons = 0, swaps = 0;
    int passes = 0;
    bool swapped = true;
    // swapped starts as true so that the first pass runs.
    for (int end = N - 1; end > 0 && swapped; end--) {
        swapped = false;
        passes++;
        for (int i = 0; i < end; i++) {
            comparisons++;
            // With >= instead, equal neighbours would keep swapping and defeat the early exit.
            if (data[i] > data[i + 1]) {
                int tmp = data[i];
                data[i] = data[i + 1];
                data[i + 1] = tmp;
                swaps++;
                swapped = true;
            }
        }
    }
    bool sorted = true;
    for (int i = 1; i < N; i++) {
        if (data[i - 1] > data[i]) sorted = false;
    }
    std::cout << "passes: " << passes << ", comparisons: " << comparisons << ", swaps: " << swaps
              << "\n";
    std::cout << "sorted: " << (sorted ? "yes" : "no") << "\n";
    std::cout << "smallest ten:";
    for (int i = 0; i < 10; i++) std::cout << " " << data[i];
    std::cout << "\nlargest ten:";
    for (int i = N - 10; i < N; i++) std::cout << " " << data[i];
    // N is even, so this is the upper of the two middle values.
    std::cout << "\nmedian: " << data[N / 2] << "\n";
    return 0;
}
