// Shows two nested counting loops whose inner bound depends on the outer counter, and the
// field-width manipulator: row i holds the number i, i + 1 times, three characters each, in as
// many rows as typed in.
#include <iomanip>
#include <iostream>

const int LEGTOBB_SOR = 20;  // the greatest number, 19, still fits in three characters

int main() {
    int sorok;

    std::cout << "Sorok szama: ";
    if (!(std::cin >> sorok) || sorok < 1 || sorok > LEGTOBB_SOR) {
        std::cerr << "Hibas bemenet: 1 es " << LEGTOBB_SOR << " kozotti egesz szamot kell megadni."
                  << std::endl;
        return 1;
    }
    std::cin.get();  // the line end after the number

    for (int i = 0; i < sorok; ++i) {
        std::cout << std::endl;  // before the row, so the first line stays empty
        int j = -1;
        while (j != i) {
            std::cout << std::setw(3) << i;
            ++j;
        }
    }
    std::cout << std::endl;

    std::cin.get();
    return 0;
}
