// Permutations by recursion: prints all orderings of "ABCD", then
// generates every permutation of 8 numbers by swapping and counts the
// derangements (no number left in its own place).
#include <iostream>
#include <string>
#include <utility>

int permCount = 0;
int derangements = 0;

void printPermutations(const std::string& prefix, const std::string& rest) {
    if (rest.empty()) {
        std::cout << prefix << "\n";
        return;
    }
    for (std::size_t i = 0; i < rest.size(); i++) {
        std::string remaining = rest.substr(0, i) + rest.substr(i + 1);
        printPermutations(prefix + rest[i], remaining);
    }
}

void permute(int* a, int k, int n) {
    if (k == n) {
        permCount++;
        bool fixedPoint = false;
        for (int i = 0; i < n; i++) {
            if (a[i] == i) fixedPoint = true;
        }
        if (!fixedPoint) derangements++;
        return;
    }
    for (int i = k; i < n; i++) {
        std::swap(a[k], a[i]);
        permute(a, k + 1, n);
        std::swap(a[k], a[i]);
    }
}

int main() {
    printPermutations("", "ABCD");
    int a[8];
    for (int n = 1; n <= 8; n++) {
        for (int i = 0; i < n; i++) a[i] = i;
        permCount = 0;
        derangements = 0;
        permute(a, 0, n);
        std::cout << n << " items: " << permCount << " permutations, " << derangements
                  << " derangements\n";
    }
    return 0;
}
