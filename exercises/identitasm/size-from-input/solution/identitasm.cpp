// Shows nested loops over a two-dimensional array: an identity matrix of a typed size whose
// elements come from comparing the row and column index, printed with a tab before every element.
#include <iostream>

const int MAX_MERET = 10;  // the storage is MAX_MERET x MAX_MERET; smaller sizes use its corner

int main() {
    int matrix[MAX_MERET][MAX_MERET];
    int n;

    std::cout << "A matrix merete: ";
    if (!(std::cin >> n)) {
        std::cerr << "Hibas bemenet: egesz szamot kell megadni." << std::endl;
        return 1;
    }
    if (n < 1 || n > MAX_MERET) {
        std::cerr << "Hibas bemenet: a meret 1 es " << MAX_MERET << " kozott legyen." << std::endl;
        return 1;
    }
    std::cin.get();  // the line end after the number

    for (int i = 0; i < n; i++) {
        for (int j = 0; j < n; j++) matrix[i][j] = (i == j);
    }

    std::cout << "  Identitasmatrix:" << std::endl;
    for (int i = 0; i < n; i++) {
        for (int j = 0; j < n; j++) std::cout << '\t' << matrix[i][j];
        std::cout << std::endl;
    }

    std::cin.get();
    return 0;
}
