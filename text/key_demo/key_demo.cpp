// Shows a character read from the keyboard compared with a named code: the escape code rings the
// bell.
#include <iostream>

const int ESC = 27;

int main() {
    std::cout << "Kerek egy karaktert: ";

    // get returns an int; the char keeps the character itself.
    char c = static_cast<char>(std::cin.get());
    if (c == ESC) std::cout << "\aEsc" << std::endl;

    std::cin.get();
    std::cin.get();
    return 0;
}
