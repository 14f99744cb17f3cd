// Shows the bits of each typed character, tested with a mask halved from the highest bit to the
// lowest.
#include <cstdio>
#include <iostream>

void bin_ckiir(unsigned char c) {
    // TODO: c nyolc bitje a legmagasabbtól, egy tabulátor, a karakter, egy tabulátor, a kódja
    (void)c;
}

int main() {
    std::cout << "\nKarakter leutese (q karakter a kilepes)\n";

    int c;
    do {
        c = std::cin.get();
        if (c == EOF) break;
        std::cin.get();  // normally the line end after the typed character
        bin_ckiir(static_cast<unsigned char>(c));
    } while (c != 'q');

    return 0;
}
