// Shows a quadratic-equation class that reports a missing real root by throwing an empty
// exception class; the root functions name that class alone in their exception specification.
#include <cmath>
#include <iostream>

// Carries nothing: its type alone says that the equation has no real root.
class NincsValosGyokE {};

// a*x^2 + b*x + c = 0
class Egyenlet {
    double a;
    double b;
    double c;

public:
    Egyenlet(double a0, double b0, double c0) : a(a0), b(b0), c(c0) {}

    double diszkriminans() { return b * b - (a * 4) * c; }

    // The left side of the equation; a sign stands between the terms, so b and c are
    // written without their own.
    void kiir() {
        std::cout << a << "x^2" << (b < 0 ? " - " : " + ") << std::abs(b) << "x"
                  << (c < 0 ? " - " : " + ") << std::abs(c) << std::endl;
    }

#pragma GCC diagnostic push
// C++17 removed dynamic exception specifications; the modern form is noexcept(false).
#pragma GCC diagnostic ignored "-Wdeprecated"
    double gyok1() throw(NincsValosGyokE) {
        double D = diszkriminans();
        if (D < 0) throw NincsValosGyokE();
        return (std::sqrt(diszkriminans()) - b) / (a + a);
    }

    double gyok2() throw(NincsValosGyokE) {
        double D = diszkriminans();
        if (D < 0) throw NincsValosGyokE();
        return (-b - std::sqrt(diszkriminans())) / (a + a);
    }
#pragma GCC diagnostic pop
};

// Writes the equation and then its roots. Both roots are computed first, so that a missing
// root leaves no half-written result line behind.
void megold(Egyenlet& e) {
    e.kiir();
    double x1 = e.gyok1();
    double x2 = e.gyok2();
    std::cout << "Gyokok: " << x1 << " , " << x2 << std::endl;
}

// Writes the prompt and reads one coefficient; false when no number could be read. nan and inf
// are no coefficients: they count as no number.
bool olvas(const char* kerdes, double& ertek) {
    std::cout << kerdes;
    return (std::cin >> ertek) && std::isfinite(ertek);
}

int main() {
    try {
        std::cout << "Masodfoku egyenlet megoldasa\n" << std::endl;

        Egyenlet elso(1, -5, 6);
        megold(elso);

        double a = 0, b = 0, c = 0;
        if (!olvas("\na = ", a) || !olvas("b = ", b) || !olvas("c = ", c)) {
            std::cerr << "Hibas bemenet: szamot kell megadni." << std::endl;
            return 1;
        }
        std::cin.get();  // the line end behind the third number

        Egyenlet masodik(a, b, c);
        megold(masodik);
    } catch (const NincsValosGyokE&) {
        std::cout << "Nincs valos gyok." << std::endl;
    } catch (...) {
        std::cout << "Ismeretlen kivetel lepett fel!" << std::endl;
    }

    std::cin.get();  // keeps the console open until Enter
    return 0;
}
