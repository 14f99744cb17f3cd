// Shows the digits of a number reversed on its sprintf text, without the zeros that
// would lead.
#include <cstdio>
#include <cstring>
#include <iostream>

int main() {
    int szam;
    char szoveg[12];   // a sign, up to ten digits and the terminating zero
    bool elol = true;  // no digit other than zero written yet

    std::cout << "\nSzam (max. 5 jegyu): ";
    if (!(std::cin >> szam)) {
        std::cerr << "Hibas bemenet: egesz szamot kell megadni." << std::endl;
        return 1;
    }
    std::cin.get();

    if (szam > 99999) return 0;

    std::sprintf(szoveg, "%d", szam);
    for (int i = static_cast<int>(std::strlen(szoveg)) - 1; i >= 0; --i) {
        if (szoveg[i] != '0') {
            std::cout << szoveg[i];
            elol = false;
        } else if (!elol) {
            std::cout << szoveg[i];
        }
    }

    std::cin.get();
    return 0;
}
