// Shows the two directions of user-defined conversion: a constructor turns a real number into
// a complex one, and a conversion operator turns a complex number into its modulus.
#include <cmath>
#include <iostream>

class cplx {
public:
    // Not explicit: a double may stand wherever a cplx is expected.
    cplx(double valos) : re(valos), im(0) {}
    cplx(double valos, double kepzetes) : re(valos), im(kepzetes) {}

    // The modulus, so a complex number may stand wherever a double is expected.
    operator double() { return std::sqrt(re * re + im * im); }

private:
    double re;
    double im;
};

int main() {
    cplx z1(3, 4);
    double d1 = z1;  // the conversion operator: the modulus, 5
    std::cout << d1 << std::endl;

    cplx z2 = 10;  // the converting constructor: 10+0i
    double d2 = z2;
    std::cout << d2 << std::endl;

    double valos;
    double kepzetes;
    std::cout << "Valos resz    : ";
    // nan and inf are refused like text.
    if (!(std::cin >> valos) || !std::isfinite(valos)) {
        std::cerr << "Hibas bemenet: szamot kell megadni." << std::endl;
        return 1;
    }
    std::cout << "Kepzetes resz : ";
    if (!(std::cin >> kepzetes) || !std::isfinite(kepzetes)) {
        std::cerr << "Hibas bemenet: szamot kell megadni." << std::endl;
        return 1;
    }
    std::cin.get();  // the line end after the number

    cplx z3(valos, kepzetes);
    double d3 = z3;  // the conversion operator again
    std::cout << "A modulusa    : " << d3 << std::endl;

    std::cin.get();
    return 0;
}
