// Shows a namespace that bundles a constant, settings and functions: Math::Mertek chooses
// degrees or radians, and Math::Sin takes its angle in the chosen unit.
#include <cmath>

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

    return 0;
}
