// Shows a function that takes another function through a pointer: tabloz prints a table of
// values of any double -> double function, here the program's own sqr and the library's sqrt.
#include <cmath>
#include <cstdio>
#include <iostream>

// Writes one row per argument from a to b. The argument grows by repeated addition, so
// whether b itself gets a row depends on how the sum rounds. dx must be positive.
void tabloz(double (*f)(double), double a, double b, double dx) {
    // TODO: one row per argument from a to b in steps of dx, printf("%13.5f \t %15.10f\n", ...)
    (void)f;
    (void)a;
    (void)b;
    (void)dx;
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
    return 0;
}
