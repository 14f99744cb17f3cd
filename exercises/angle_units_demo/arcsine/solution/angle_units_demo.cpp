// Shows a namespace that bundles a constant, settings and functions: Math::Mertek chooses
// degrees or radians, Math::Sin takes its angle in the chosen unit and Math::Asin gives its
// angle in it.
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

// The angle whose sine is x, from -90 to 90 degrees; x must be from -1 to 1.
inline double Asin(double x) {
    if (eRadian) return std::asin(x);
    return std::asin(x) / dFokRad;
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

    double x;
    std::cout << "Kerek egy szamot -1 es 1 kozott: ";
    // Text, nan and inf fail the comparisons as well as a number out of the range.
    if (!(std::cin >> x) || !(x >= -1 && x <= 1)) {
        std::cerr << "Hibas bemenet: -1 es 1 kozotti szamot kell megadni." << std::endl;
        return 1;
    }
    Math::Mertek(Math::Fok);
    std::cout << "Az arkusz szinusza fokban   : " << Math::Asin(x) << std::endl;
    Math::Mertek(Math::Radian);
    std::cout << "Az arkusz szinusza radianban: " << Math::Asin(x) << std::endl;

    return 0;
}
