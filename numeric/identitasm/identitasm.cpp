// Shows nested loops over a two-dimensional array: a 5 x 5 identity matrix whose elements come
// from comparing the row and column index, printed with a tab before every element.
#include <iostream>

int main() {
    int matrix[5][5];

    for (int i = 0; i < 5; i++) {
        for (int j = 0; j < 5; j++) matrix[i][j] = (i == j);
    }

    std::cout << "  Identitasmatrix:" << std::endl;
    for (int i = 0; i < 5; i++) {
        for (int j = 0; j < 5; j++) std::cout << '\t' << matrix[i][j];
        std::cout << std::endl;
    }

    std::cin.get();
    return 0;
}
