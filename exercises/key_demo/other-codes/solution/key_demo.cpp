// Shows a character read from the keyboard compared with a named code: the escape code rings the
// bell.
#include <cstdio>
#include <iostream>

const int ESC = 27;

int main() {
    std::cout << "Kerek egy karaktert: ";

    // get returns an int: the character's code as an unsigned char value, or EOF at the end
    // of input, which has no code to show.
    int kod = std::cin.get();
    if (kod == ESC) {
        std::cout << "\aEsc" << std::endl;
    } else if (kod != EOF) {
        std::cout << "Kodja: " << kod << std::endl;
    }

    std::cin.get();
    std::cin.get();
    return 0;
}
