// Shows the bits of each typed character, tested with a mask halved from the highest bit to the
// lowest.
#include <cstdio>
#include <iostream>

void bin_ckiir(unsigned char c) {
    for (int maszk = 128; maszk > 0; maszk /= 2) {
        if (c & maszk) {
            std::cout << "1 ";
        } else {
            std::cout << "0 ";
        }
    }
    std::cout << '\t' << c << '\t' << static_cast<int>(c) << std::endl;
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
