// Shows the standard qsort driven by comparison functions passed as pointers: one for
// integers and one for fixed-width rows of characters, which qsort moves whole.
#include <cstdlib>
#include <cstring>
#include <iostream>

// Negative, zero or positive as the first int is smaller, equal or larger. The difference
// is only right while it fits in an int, as it does for the small values sorted here.
int icmp(void const* a, void const* b) {
    return *static_cast<int const*>(a) - *static_cast<int const*>(b);
}

// Compares two zero-terminated rows by character code.
int scmp(void const* a, void const* b) {
    return std::strcmp(static_cast<char const*>(a), static_cast<char const*>(b));
}

int main() {
    int t[5] = {3, 0, 6, 1, 7};
    // The initialiser zero-fills each row behind its name.
    char nevek[3][20] = {"Corwin Dalby", "Arvel Quenby", "Ivor Pellam"};

    std::qsort(t, 5, sizeof(int), icmp);
    for (int i = 0; i < 5; i++) std::cout << t[i] << std::endl;

    // The element size is a whole row, so qsort moves whole rows: each name stays intact.
    std::qsort(nevek, 3, sizeof nevek[0], scmp);
    for (int i = 0; i < 3; i++) std::cout << nevek[i] << std::endl;

    std::cin.get();
    return 0;
}
