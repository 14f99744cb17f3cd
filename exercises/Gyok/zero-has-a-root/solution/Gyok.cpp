// Shows an iteration that converges: the square root by Heron's (Newton's) method, repeated
// until two successive approximations differ by no more than 0.0001.
#include <cmath>
#include <iostream>

int main() {
    double szam;
    double gyok;
    double elozo;

    std::cout << "Gyokvonas" << std::endl;
    std::cout << " A szam  : ";
    // nan and inf are no numbers to take the root of: they are refused like text.
    if (!(std::cin >> szam) || !std::isfinite(szam)) {
        std::cerr << "Hibas bemenet: szamot kell megadni." << std::endl;
        return 1;
    }
    std::cin.get();

    // A negative number has no real root: the approximations would never settle.
    if (szam < 0) {
        std::cerr << "Hiba: negativ szamnak nincs valos negyzetgyoke." << std::endl;
        return 1;
    }

    gyok = szam / 2;
    elozo = 0;
    while (std::fabs(elozo - gyok) > 0.0001) {
        elozo = gyok;
        gyok = (szam / elozo + elozo) * 0.5;
    }

    std::cout << " A gyoke : " << gyok << std::endl;
    std::cin.get();
    return 0;
}
