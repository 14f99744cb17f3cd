// Recursive binary search over a sorted array of 1000 numbers (3i + 1),
// printing the result and the recursion depth for several targets and
// checking every value in range against a linear search.
#include <iostream>

const int N = 1000;
int values[N];

int search(int lo, int hi, int target, int depth, int& maxDepth) {
    if (depth > maxDepth) maxDepth = depth;
    if (lo > hi) return -1;
    int mid = lo + (hi - lo) / 2;
    if (values[mid] == target) return mid;
    if (values[mid] < target) return search(mid + 1, hi, target, depth + 1, maxDepth);
    return search(lo, mid - 1, target, depth + 1, maxDepth);
}

int linear(int target) {
    for (int i = 0; i < N; i++) {
        if (values[i] == target) return i;
    }
    return -1;
}

int main() {
    for (int i = 0; i < N; i++) values[i] = 3 * i + 1;
    int targets[] = {1, 4, 2998, 1500, 1501, 0, 3000, 2, 757, 100};
    for (int t : targets) {
        int depth = 0;
        int index = search(0, N - 1, t, 1, depth);
        std::cout << "search " << t << ": ";
        if (index >= 0)
            std::cout << "found at index " << index;
        else
            std::cout << "not found";
        std::cout << " (depth " << depth << ")\n";
    }
    int disagree = 0, worst = 0;
    for (int t = 0; t <= 600; t++) {
        int depth = 0;
        if (search(0, N - 1, t, 1, depth) != linear(t)) disagree++;
        if (depth > worst) worst = depth;
    }
    std::cout << "checked 0..600: " << disagree << " disagreements, deepest recursion " << worst
              << "\n";
    return 0;
}
