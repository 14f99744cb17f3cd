// Shows recursion on a determinant: cofactor expansion along the first row, down to order 2,
// with matrices passed as a pointer to rows of 12 doubles plus their order.
#include <cassert>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <iostream>

const int N_MAX = 12;  // the storage of every matrix is N_MAX x N_MAX; orders up to N_MAX fit

// Writes the top-left n x n block, two decimals in six columns per element. The precision
// stays set on the stream; the fixed notation is up to the caller.
void MatrixKiir(double (*a)[N_MAX], int n) {
    for (int i = 0; i < n; i++) {
        for (int j = 0; j < n; j++) std::cout << std::setw(6) << std::setprecision(2) << a[i][j];
        std::cout << std::endl;
    }
}

// Determinant of the top-left n x n block by expansion along the first row.
double Det(double (*a)[N_MAX], int n) {
    assert(n >= 1 && n <= N_MAX);  // no other order has a block in the storage
    if (n == 1) return a[0][0];    // the program never asks for it; the expansion ends at 2
    if (n == 2) return a[0][0] * a[1][1] - a[1][0] * a[0][1];

    double minor[N_MAX][N_MAX];  // every call builds its own minors, so nothing is shared
    double sum = 0;
    for (int j = 0; j < n; j++) {
        // The minor of element (0, j): drop row 0 and column j.
        for (int i = 1; i < n; i++) {
            int k = 0;
            for (int c = 0; c < n; c++) {
                if (c != j) minor[i - 1][k++] = a[i][c];
            }
        }
        double d = Det(minor, n - 1);
        double term = (j % 2 == 0) ? a[0][j] * d : (-a[0][j]) * d;
        sum = term + sum;
    }
    return sum;
}

int main() {
    double m2[N_MAX][N_MAX] = {{1, 2}, {2, 3}};
    double m3[N_MAX][N_MAX] = {{1, 2, 3}, {2, 1, 1}, {1, 0, 1}};
    double m4[N_MAX][N_MAX] = {{2, 0, 4, 3}, {-1, 2, 6, 1}, {10, 3, 4, -2}, {2, 1, 4, 0}};

    std::cout << std::fixed;

    MatrixKiir(m2, 2);
    double d = Det(m2, 2);
    std::cout << "Det(m2) = " << d << std::endl << std::endl;

    MatrixKiir(m3, 3);
    d = Det(m3, 3);
    std::cout << "Det(m3) = " << d << std::endl << std::endl;

    MatrixKiir(m4, 4);
    d = Det(m4, 4);
    std::cout << "Det(m4) = " << d << std::endl << std::endl;

    int n;
    std::cout << "A sajat matrix rendje: ";
    if (!(std::cin >> n)) {
        std::cerr << "Hibas bemenet: egesz szamot kell megadni." << std::endl;
        return 1;
    }
    if (n < 2 || n > N_MAX) {
        std::cerr << "Hibas bemenet: a rend 2 es " << N_MAX << " kozott legyen." << std::endl;
        return 1;
    }
    double m[N_MAX][N_MAX];
    std::cout << "Az elemei soronkent:" << std::endl;
    for (int i = 0; i < n; i++) {
        for (int j = 0; j < n; j++) {
            // nan and inf are refused like text.
            if (!(std::cin >> m[i][j]) || !std::isfinite(m[i][j])) {
                std::cerr << "Hibas bemenet: szamot kell megadni." << std::endl;
                return 1;
            }
        }
    }
    std::cin.get();  // the line end after the last number

    MatrixKiir(m, n);
    d = Det(m, n);
    std::cout << "Det = " << d << std::endl;

    std::getchar();
    return 0;
}
