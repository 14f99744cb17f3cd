// Shows a chain of if-else tests over score bands: the first test that holds decides the
// grade, so each test needs only the band's upper bound.
#include <iostream>

int main() {
    int pont;

    std::cout << "Osztalyozas" << std::endl;
    // Both labels are 24 characters long, so the score and the grade stand in one column.
    std::cout << "Az elert pontszam     : ";
    if (!(std::cin >> pont)) {
        std::cerr << "Hibas bemenet: egesz szamot kell megadni." << std::endl;
        return 1;
    }
    std::cin.get();  // the line end after the number

    std::cout << "A dolgozat osztalyzata: ";
    if (pont == 0) {
        std::cout << "Sikertelen";
    } else if (pont <= 39) {
        std::cout << "elegtelen";
    } else if (pont <= 54) {
        std::cout << "elegseges";
    } else if (pont <= 69) {
        std::cout << "kozepes";
    } else if (pont <= 84) {
        std::cout << "jo";
    } else {
        std::cout << "jeles";
    }

    std::cin.get();
    return 0;
}
