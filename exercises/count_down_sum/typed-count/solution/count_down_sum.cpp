// Shows a loop whose test stands after its body (do-while): the integers from a typed-in number
// down to 1 are added up, and the body always runs at least once.
#include <iostream>

const int LEGTOBB = 10000;  // keeps the sum well inside a 32-bit long

int main() {
    int n;
    std::cout << "Hany szamot adjak ossze? ";
    // The body of the loop runs at least once, so a limit below 1 must not reach it.
    if (!(std::cin >> n) || n < 1 || n > LEGTOBB) {
        std::cerr << "Hibas bemenet: 1 es " << LEGTOBB << " kozotti egesz szamot kell megadni."
                  << std::endl;
        return 1;
    }
    std::cin.get();  // the line end after the number

    std::cout << "Az elso " << n << " egesz szam ";

    long osszeg = 0;
    do {
        osszeg += n;
        n--;
    } while (n > 0);

    std::cout << "osszege: " << osszeg << std::endl;

    std::cin.get();
    return 0;
}
