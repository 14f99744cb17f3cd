// Shows recursion on a determinant: cofactor expansion along the first row, down to order 2,
// with matrices passed as a pointer to rows of 12 doubles plus their order.
#include <cassert>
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
    // TODO: order 1 and 2 directly; otherwise the sum of a[0][j] times the determinant of its
    // minor, with alternating signs
    (void)a;
    (void)n;
    return 0;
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

    std::getchar();
    return 0;
}
