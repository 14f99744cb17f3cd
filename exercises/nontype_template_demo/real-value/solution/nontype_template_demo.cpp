// Shows a function template with non-type parameters: two int constants, fixed at compile time,
// set the field width and the precision of the output before the value is written.
#include <cmath>
#include <iostream>

template <typename Tipus, int Szelesseg, int Pontossag>
void Kiiras(Tipus ertek) {
    std::cout.width(Szelesseg);      // for the next insertion only
    std::cout.precision(Pontossag);  // stays set; it shows only on floating-point values
    std::cout << ertek << std::endl;
}

int main() {
    Kiiras<int, 10, 8>(1234567);
    Kiiras<const char*, 12, 10>("C++ nyelv");

    double valos;
    std::cout << "Kerek egy valos szamot: ";
    // nan and inf are refused like text.
    if (!(std::cin >> valos) || !std::isfinite(valos)) {
        std::cerr << "Hibas bemenet: szamot kell megadni." << std::endl;
        return 1;
    }
    std::cin.get();  // the line end after the number

    Kiiras<double, 15, 4>(valos);  // four significant digits in a field of 15

    std::cin.get();
    return 0;
}
