// Shows a loop left early with break: counting down from a typed-in bound, it stops at the first
// number divisible by a typed-in divisor, the greatest such number not above the bound.
#include <iostream>

int main() {
    int n, oszto;

    // Both labels are 13 characters long.
    std::cout << "Felso hatar: ";
    if (!(std::cin >> n) || n < 1) {
        std::cerr << "Hibas bemenet: pozitiv egesz szamot kell megadni." << std::endl;
        return 1;
    }
    std::cout << "Oszto      : ";
    // n % 0 would be undefined: the divisor must be positive too.
    if (!(std::cin >> oszto) || oszto < 1) {
        std::cerr << "Hibas bemenet: pozitiv egesz szamot kell megadni." << std::endl;
        return 1;
    }
    std::cin.get();  // the line end after the number

    while (n > 0) {
        if (n % oszto == 0) break;
        n--;
    }

    // Had no multiple been found, n would have run down to 0.
    if (n != 0) {
        std::cout << n << std::endl;
    } else {
        std::cout << "Nincs ilyen szam." << std::endl;
    }

    std::cin.get();
    return 0;
}
