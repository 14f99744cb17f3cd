// Shows standard algorithms with a function object from a standard adaptor: std::transform
// adds a typed number to every element in place, and std::copy writes the array through a
// stream iterator.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <iterator>

int main() {
    double tomb[5] = {3, 5, 7, 11, 12};

    double hozzaadando;
    std::cout << "Mennyit adjunk az elemekhez? ";
    // nan and inf are refused like text.
    if (!(std::cin >> hozzaadando) || !std::isfinite(hozzaadando)) {
        std::cerr << "Hibas bemenet: szamot kell megadni." << std::endl;
        return 1;
    }
    std::cin.get();  // the line end after the number

    // std::bind2nd is gone from C++17; today one writes [=](double x) { return x + hozzaadando; }.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    std::transform(tomb, tomb + 5, tomb, std::bind2nd(std::plus<double>(), hozzaadando));
#pragma GCC diagnostic pop

    std::copy(tomb, tomb + 5, std::ostream_iterator<double>(std::cout, "\t"));
    std::cout << std::endl;

    std::cin.get();
    return 0;
}
