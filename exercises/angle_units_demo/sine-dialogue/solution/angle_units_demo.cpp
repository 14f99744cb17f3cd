// Shows a namespace that bundles a constant, settings and functions: Math::Mertek chooses
// degrees or radians, and Math::Sin takes its angle in the chosen unit.
#include <cmath>
#include <iostream>

namespace Math {

const double Pi = 3.14159265;
double dFokRad = Pi / 180;  // degrees to radians
bool eRadian = true;        // angles are in radians until Mertek says otherwise

enum Egyseg { Fok, Radian };

inline void Mertek(Egyseg egyseg) {
    eRadian = (egyseg != Fok);
}

inline double Sin(double szog) {
    if (eRadian) return std::sin(szog);
    return std::sin(szog * dFokRad);
}

}  // namespace Math

int main() {
    // The results are only computed: the program shows the calls, not their values.
    [[maybe_unused]] double ertek;

    ertek = Math::Sin(Math::Pi / 6);
    Math::Mertek(Math::Fok);
    ertek = Math::Sin(30);
    Math::Mertek(Math::Radian);
    ertek = Math::Sin(Math::Pi / 6);
    Math::Mertek(Math::Fok);
    ertek = Math::Sin(30);
    Math::Mertek(Math::Radian);
    ertek = Math::Sin(Math::Pi / 6);

    // Then one angle typed in the unit the user chooses, and its sine shown.
    char betu;
    std::cout << "Mertekegyseg (f: fok, r: radian): ";
    if (!(std::cin >> betu) || (betu != 'f' && betu != 'r')) {
        std::cerr << "Hibas bemenet: f vagy r betut kell megadni." << std::endl;
        return 1;
    }
    double szog;
    std::cout << "A szog: ";
    // nan and inf are refused like text.
    if (!(std::cin >> szog) || !std::isfinite(szog)) {
        std::cerr << "Hibas bemenet: szamot kell megadni." << std::endl;
        return 1;
    }
    Math::Mertek(betu == 'f' ? Math::Fok : Math::Radian);
    std::cout << "A szinusza: " << Math::Sin(szog) << std::endl;

    return 0;
}
