// Shows two nested if-else tests on floating-point thresholds: the state of water (ice, water
// or steam) at a typed-in temperature.
#include <cmath>
#include <iostream>

const double FAGYASPONT = 0.0;    // at or below this: ice
const double FORRASPONT = 100.0;  // at or above this: steam

int main() {
    double homerseklet;

    std::cout << "A viz halmazallapotanak vizsgalata" << std::endl;
    // Both labels are 17 characters long, so the answers stand in one column.
    std::cout << "Homerseklete   : ";
    // nan and inf are no temperatures: they are refused like text.
    if (!(std::cin >> homerseklet) || !std::isfinite(homerseklet)) {
        std::cerr << "Hibas bemenet: szamot kell megadni." << std::endl;
        return 1;
    }
    std::cin.get();  // the line end after the number

    std::cout << "Halmazallapota : ";
    if (homerseklet > FAGYASPONT) {
        if (homerseklet >= FORRASPONT) {
            std::cout << "goz";
        } else {
            std::cout << "viz";
        }
    } else {
        std::cout << "jeg";
    }

    std::cin.get();
    return 0;
}
