// Shows formatted extraction into a char array, an int and a double, and the int converted in a
// mixed product.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <iostream>

const int SZO_MERET = 32;  // a word of at most 31 characters and the terminating zero

int main() {
    char szo[SZO_MERET];
    int a;
    double b;

    std::cout << "Kerem a szoveget: ";
    // setw keeps the extraction inside the array; what it leaves of a longer word is refused.
    if (!(std::cin >> std::setw(SZO_MERET) >> szo)) {
        std::cerr << "Hibas bemenet: egy szot kell megadni." << std::endl;
        return 1;
    }
    int kovetkezo = std::cin.peek();
    if (kovetkezo != EOF && !std::isspace(kovetkezo)) {
        std::cerr << "Hibas bemenet: a szo legfeljebb " << SZO_MERET - 1 << " karakter lehet."
                  << std::endl;
        return 1;
    }

    std::cout << "A=";
    if (!(std::cin >> a)) {
        std::cerr << "Hibas bemenet: egesz szamot kell megadni." << std::endl;
        return 1;
    }

    std::cout << "B=";
    // nan and inf are no factors: they are refused like text.
    if (!(std::cin >> b) || !std::isfinite(b)) {
        std::cerr << "Hibas bemenet: szamot kell megadni." << std::endl;
        return 1;
    }

    // a is converted to double before the multiplication.
    std::cout << szo << " : A*B=" << a * static_cast<int>(b);

    std::cin.get();
    std::cin.get();
    return 0;
}
