// Merge sort (top-down, with a temporary vector) on 5000 numbers from
// std::mt19937 seeded with 42; counts comparisons and checks the result.
#include <iostream>
#include <random>
#include <vector>

// Sorts by halving a range, sorting both halves and merging them through a scratch vector. All
// recursion levels share that vector, which works because each merged range is copied back before
// the level above merges. The comparison counter is never reset, so it is printed before the small
// second sort adds to it.
long long comparisons = 0;

void mergeSort(std::vector<int>& v, std::vector<int>& tmp, int lo, int hi) {
    if (hi - lo < 2) return;
    // hi is exclusive: 7 elements split into [0, 3) and [3, 7).
    int mid = lo + (hi - lo) / 2;
    mergeSort(v, tmp, lo, mid);
    mergeSort(v, tmp, mid, hi);
    int i = lo, j = mid, k = lo;
    while (i < mid && j < hi) {
        comparisons++;
        // Taking the left element on a tie keeps the sort stable.
        if (v[i] <= v[j])
            tmp[k++] = v[i++];
        else
            tmp[k++] = v[j++];
    }
    while (i < mid) tmp[k++] = v[i++];
    while (j < hi) tmp[k++] = v[j++];
    for (int m = lo; m < hi; m++) v[m] = tmp[m];
}

int main() {
    std::mt19937 gen(42);
    const int N = 5000;
    std::vector<int> v(N);
    for (int i = 0; i < N; i++) {
        v[i] = static_cast<int>(gen() % 100000);
    }
    std::vector<int> tmp(N);
    mergeSort(v, tmp, 0, N);
    bool sorted = true;
    int duplicates = 0;
    for (int i = 1; i < N; i++) {
        if (v[i - 1] > v[i]) sorted = false;
        // Equal values are adjacent once sorted; a value occurring three times adds two.
        if (v[i - 1] == v[i]) duplicates++;
    }
    std::cout << "sorted " << N << " numbers: " << (sorted ? "ok" : "FAILED") << "\n";
    std::cout << "comparisons: " << comparisons << "\n";
    std::cout << "duplicates: " << duplicates << "\n";
    std::cout << "min " << v[0] << ", median " << v[N / 2] << ", max " << v[N - 1] << "\n";
    std::cout << "every 500th:";
    for (int i = 0; i < N; i += 500) std::cout << " " << v[i];
    std::cout << "\n";

    std::vector<int> small = {38, 27, 43, 3, 9, 82, 10};
    // The scratch vector is indexed like the data, so it needs the same length.
    std::vector<int> smallTmp(small.size());
    mergeSort(small, smallTmp, 0, static_cast<int>(small.size()));
    std::cout << "small example:";
    for (int x : small) std::cout << " " << x;
    std::cout << "\n";
    return 0;
}
