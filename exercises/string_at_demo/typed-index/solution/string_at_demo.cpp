// Shows indexing a char block on the free store, and a string literal indexed like an
// array.
#include <cstring>
#include <iostream>

int main() {
    char* blokk = new char[12]();  // zero-filled: nothing behind the text is ever garbage
    char nev[9];                   // eight letters and the terminating zero

    std::strcpy(nev, "Sabetira");
    std::strcpy(blokk, nev);

    std::cout << blokk << " 4. karaktere: " << blokk[4] << std::endl;
    std::cout << "Sabetira"[4] << std::endl;

    // One more index, typed in: only the eight letters may be asked for, and a refusal
    // gives the block back too.
    int hely;
    std::cout << "Index (0..7): ";
    if (!(std::cin >> hely) || hely < 0 || hely > 7) {
        std::cerr << "Hibas bemenet: 0 es 7 kozotti egesz szamot kell megadni." << std::endl;
        delete[] blokk;
        return 1;
    }
    std::cin.get();  // the line end after the number
    std::cout << blokk << " " << hely << ". karaktere: " << blokk[hely] << std::endl;

    // Never null: a plain new throws bad_alloc instead. The check is an old habit from the
    // days when new returned null on failure; delete[] of a null pointer is harmless anyway.
    if (blokk != nullptr) delete[] blokk;

    std::cin.get();
    return 0;
}
