// Shows an array on the free store: allocation that reports failure by a null pointer, a
// one-dimensional block indexed as an 8 by 8 board, and its release.
#include <iostream>
#include <new>

const int MERET = 8;

int main() {
    int* tabla = new (std::nothrow) int[MERET * MERET];
    if (tabla == nullptr) {
        std::cerr << "\a\nNincs eleg memoria!\n";
        return -1;
    }

    // Row r, column c is element r * MERET + c.
    for (int r = 0; r < MERET; ++r) {
        for (int c = 0; c < MERET; ++c) tabla[r * MERET + c] = r + c % 2;
    }

    std::cout << "    Jatektabla" << std::endl;
    for (int r = 0; r < MERET; ++r) {
        for (int c = 0; c < MERET; ++c) std::cout << '\t' << tabla[r * MERET + c];
        std::cout << std::endl;
    }

    delete[] tabla;

    std::cin.get();
    return 0;
}
