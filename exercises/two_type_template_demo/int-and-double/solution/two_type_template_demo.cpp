// Shows a function template with two independent type parameters, whose result takes the type
// of the first argument, beside the standard library's single-type max.
#include <algorithm>
#include <climits>
#include <iostream>

template <typename T1, typename T2>
T1 max(T1 x, T2 y) {
    // x > y compares after the usual arithmetic conversions; the result is always a T1.
    return x > y ? x : static_cast<T1>(y);
}

int main() {
    std::cout << std::max(5, 4) << std::endl;  // the standard one: both arguments int
    std::cout << max(5.6, 4) << std::endl;     // max<double, int>
    std::cout << max('A', 66L) << std::endl;   // max<char, long>: 66 comes back as 'B'

    int egesz;
    double valos;
    std::cout << "Egesz szam: ";
    if (!(std::cin >> egesz)) {
        std::cerr << "Hibas bemenet: egesz szamot kell megadni." << std::endl;
        return 1;
    }
    std::cout << "Valos szam: ";
    // max<int, double> may turn it into an int, which has no defined value beyond int's range;
    // nan and inf fail these comparisons too.
    if (!(std::cin >> valos) || !(valos > INT_MIN - 1.0 && valos < INT_MAX + 1.0)) {
        std::cerr << "Hibas bemenet: olyan szamot kell megadni, amely elfer egy int-ben."
                  << std::endl;
        return 1;
    }
    std::cin.get();  // the line end after the number

    std::cout << "max(egesz, valos) = " << max(egesz, valos) << std::endl;  // max<int, double>
    std::cout << "max(valos, egesz) = " << max(valos, egesz) << std::endl;  // max<double, int>

    std::cin.get();
    return 0;
}
