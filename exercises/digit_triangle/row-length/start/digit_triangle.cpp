// Shows two nested counting loops whose inner bound depends on the outer counter, and the
// field-width manipulator: row i holds the number i, i + 1 times, three characters each.
#include <iomanip>
#include <iostream>

int main() {
    for (int i = 0; i <= 9; ++i) {
        std::cout << std::endl;  // before the row, so the first line stays empty
        int j = 0;
        while (j != i) {
            std::cout << std::setw(3) << i;
            ++j;
        }
    }
    std::cout << std::endl;

    std::cin.get();
    return 0;
}
