// Shows an array on the free store: allocation that reports failure by a null pointer, a
// one-dimensional block indexed as a board of a typed-in size, and its release.
#include <iostream>
#include <new>

const int LEGNAGYOBB_MERET = 20;

int main() {
    int meret;

    std::cout << "Tabla merete: ";
    if (!(std::cin >> meret) || meret < 1 || meret > LEGNAGYOBB_MERET) {
        std::cerr << "Hibas bemenet: 1 es " << LEGNAGYOBB_MERET
                  << " kozotti egesz szamot kell megadni." << std::endl;
        return 1;
    }
    std::cin.get();  // the line end after the number

    // The size is known only now, at run time: the board can only be on the free store.
    int* tabla = new (std::nothrow) int[meret * meret];
    if (tabla == nullptr) {
        std::cerr << "\a\nNincs eleg memoria!\n";
        return -1;
    }

    // Row r, column c is element r * meret + c.
    for (int r = 0; r < meret; ++r) {
        for (int c = 0; c < meret; ++c) tabla[r * meret + c] = (r + c) % 2;
    }

    std::cout << "    Jatektabla" << std::endl;
    for (int r = 0; r < meret; ++r) {
        for (int c = 0; c < meret; ++c) std::cout << '\t' << tabla[r * meret + c];
        std::cout << std::endl;
    }

    delete[] tabla;

    std::cin.get();
    return 0;
}
