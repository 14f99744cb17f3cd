// Shows a loop whose test stands before its body (while): the integers between two typed-in
// bounds are added up with a separate counter, and the bounds themselves never change.
#include <iostream>

const int HATAR = 10000;  // bounds within it keep the sum inside a 32-bit long

int main() {
    int also, felso;

    // Both labels are 13 characters long.
    std::cout << "Also hatar : ";
    if (!(std::cin >> also) || also < -HATAR || also > HATAR) {
        std::cerr << "Hibas bemenet: -" << HATAR << " es " << HATAR
                  << " kozotti egesz szamot kell megadni." << std::endl;
        return 1;
    }
    std::cout << "Felso hatar: ";
    if (!(std::cin >> felso) || felso < -HATAR || felso > HATAR) {
        std::cerr << "Hibas bemenet: -" << HATAR << " es " << HATAR
                  << " kozotti egesz szamot kell megadni." << std::endl;
        return 1;
    }
    std::cin.get();  // the line end after the number

    // The test stands before the body: where the lower bound is above the upper one, the body
    // never runs and the sum stays 0.
    int i = also;
    long osszeg = 0;
    while (i <= felso) {
        osszeg += i;
        i++;
    }

    std::cout << "Az egesz szamok osszege " << also << " es " << felso << " kozott: " << osszeg
              << std::endl;

    std::cin.get();
    return 0;
}
