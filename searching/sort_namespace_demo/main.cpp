// Shows a small library kept in a namespace of its own and used from a separate source:
// six random perfect squares printed as drawn, sorted ascending, then descending.
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "lib.h"

int main() {
    const int N = 6;
    int t[N];

    std::srand(static_cast<unsigned>(std::time(nullptr)));
    for (int i = 0; i < N; i++) {
        // pow works in double; the conversion drops the (zero) fraction.
        t[i] = static_cast<int>(std::pow(std::rand() % 10, 2.0));
    }

    lib::kiir(t, N);
    lib::rendez(t, N, true);
    lib::kiir(t, N);
    lib::rendez(t, N, false);
    lib::kiir(t, N);

    std::cin.get();
    return 0;
}
