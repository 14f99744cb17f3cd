// Shows a function that takes another function through a pointer: tabloz prints a table of
// values of any double -> double function, here the program's own sqr and the library's sqrt.
#include <cmath>
#include <cstdio>
#include <iostream>

// Writes one row per argument from a to b. The argument grows by repeated addition, so
// whether b itself gets a row depends on how the sum rounds. dx must be positive.
void tabloz(double (*f)(double), double a, double b, double dx) {
    double x = a;
    while (x <= b) {
        std::printf("%13.5f \t %15.10f\n", x, f(x));
        x = x + dx;
    }
}

double sqr(double x) {
    return x * x;
}

int main() {
    std::cout << "\n\nAz sqr() fuggveny ertekei ([-2,2] dx=0.5)" << std::endl;
    tabloz(sqr, -2.0, 2.0, 0.5);
    std::cin.get();

    std::cout << "\n\nAz sqrt() fuggveny ertekei ([0,2] dx=0.2)" << std::endl;
    tabloz(std::sqrt, 0.0, 2.0, 0.2);
    std::cin.get();

    // The library's functions are overloaded: the array's type picks the double -> double ones.
    double (*fuggvenyek[3])(double) = {sqr, std::sqrt, std::sin};
    int valasztas;
    std::cout << "\n\nValassz fuggvenyt (1: sqr, 2: sqrt, 3: sin): ";
    if (!(std::cin >> valasztas)) {
        std::cerr << "Hibas bemenet: egesz szamot kell megadni." << std::endl;
        return 1;
    }
    if (valasztas < 1 || valasztas > 3) {
        std::cerr << "Hibas bemenet: 1, 2 vagy 3 kell." << std::endl;
        return 1;
    }
    std::cin.get();  // the line end after the number

    std::cout << "\n\nA valasztott fuggveny ertekei ([0,2] dx=0.5)" << std::endl;
    tabloz(fuggvenyek[valasztas - 1], 0.0, 2.0, 0.5);
    std::cin.get();
    return 0;
}
