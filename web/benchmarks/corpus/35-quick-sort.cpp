// Quick sort with the Lomuto partition (middle element as pivot) on 5000
// numbers; also sorts an already-sorted array and compares the work.
#include <iostream>

// Sorts a global array in place and compares the work for random, sorted and reversed input.
// Partitioning puts one pivot in its final place, and the recursion handles the two sides without
// it. Bounds are inclusive, and the comparison counter must be reset before each further run.
const int N = 5000;
int numbers[N];
long long comparisons = 0;

int partition(int* a, int lo, int hi) {
    int mid = lo + (hi - lo) / 2;
    int tmp = a[mid];
    // Parks the pivot at hi, outside the scan.
    a[mid] = a[hi];
    a[hi] = tmp;
    int pivot = a[hi];
    int store = lo;
    for (int i = lo; i < hi; i++) {
        comparisons++;
        // Elements in [lo, store) are below the pivot; those in [store, i) are not.
        if (a[i] < pivot) {
            tmp = a[i];
            a[i] = a[store];
            a[store] = tmp;
            store++;
        }
    }
    // Moves the pivot between the two groups: {3, 1, 2} has pivot 1, becomes {1, 2, 3} and returns
    // 0.
    tmp = a[store];
    a[store] = a[hi];
    a[hi] = tmp;
    return store;
}

void quickSort(int* a, int lo, int hi) {
    // Also catches empty ranges, where p - 1 falls below lo or p + 1 exceeds hi.
    if (lo >= hi) return;
    int p = partition(a, lo, hi);
    quickSort(a, lo, p - 1);
    quickSort(a, p + 1, hi);
}

bool isSorted(const int* a, int n) {
    for (int i = 1; i < n; i++) {
        if (a[i - 1] > a[i]) return false;
    }
    return true;
}

int main() {
    // The seed must not be zero, because shifts and XOR would keep it zero.
    unsigned int state = 2024;
    for (int i = 0; i < N; i++) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        numbers[i] = static_cast<int>(state % 50000);
    }
    quickSort(numbers, 0, N - 1);
    std::cout << "random input: sorted " << (isSorted(numbers, N) ? "yes" : "no")
              << ", comparisons " << comparisons << "\n";
    std::cout << "smallest: " << numbers[0] << " " << numbers[1] << " " << numbers[2] << "\n";
    std::cout << "largest: " << numbers[N - 3] << " " << numbers[N - 2] << " " << numbers[N - 1]
              << "\n";
    comparisons = 0;
    quickSort(numbers, 0, N - 1);
    std::cout << "sorted input: comparisons " << comparisons << "\n";
    for (int i = 0; i < N; i++) numbers[i] = N - i;
    comparisons = 0;
    quickSort(numbers, 0, N - 1);
    std::cout << "reversed input: sorted " << (isSorted(numbers, N) ? "yes" : "no")
              << ", comparisons " << comparisons << "\n";
    return 0;
}
