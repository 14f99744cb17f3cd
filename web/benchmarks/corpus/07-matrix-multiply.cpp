// Matrix multiply and transpose with fixed-size 2D arrays: computes
// C = A x B, its transpose, and checks that (AB)^T equals B^T A^T.
#include <iomanip>
#include <iostream>

// The product is computed twice by different routes and the results compared cell by cell. One
// route multiplies and then transposes; the other transposes both factors and multiplies them in
// swapped order. R, K and C fix every array shape, and K is the inner dimension that both
// multiplications sum over.
const int R = 4, K = 3, C = 5;

// Takes a flat pointer so one function serves every shape; cols must be the array's real row
// length, since cell (i, j) is read at i * cols + j.
void printMatrix(const char* name, const int* m, int rows, int cols) {
    std::cout << name << " (" << rows << "x" << cols << "):\n";
    for (int i = 0; i < rows; i++) {
        for (int j = 0; j < cols; j++) {
            std::cout << std::setw(6) << m[i * cols + j];
        }
        std::cout << "\n";
    }
}

int main() {
    int a[R][K], b[K][C], prod[R][C], prodT[C][R];
    int aT[K][R], bT[C][K], check[C][R];
    for (int i = 0; i < R; i++)
        for (int j = 0; j < K; j++) a[i][j] = i + 2 * j + 1;
    for (int i = 0; i < K; i++)
        for (int j = 0; j < C; j++) b[i][j] = (i + 1) * (j - 2) + (i * j) % 4;

    for (int i = 0; i < R; i++) {
        for (int j = 0; j < C; j++) {
            int sum = 0;
            for (int k = 0; k < K; k++) {
                // For prod[0][0] this adds 1*-2 + 3*-4 + 5*-6 = -44.
                sum += a[i][k] * b[k][j];
            }
            prod[i][j] = sum;
        }
    }
    for (int i = 0; i < R; i++)
        for (int j = 0; j < C; j++) prodT[j][i] = prod[i][j];
    for (int i = 0; i < R; i++)
        for (int j = 0; j < K; j++) aT[j][i] = a[i][j];
    for (int i = 0; i < K; i++)
        for (int j = 0; j < C; j++) bT[j][i] = b[i][j];
    for (int i = 0; i < C; i++) {
        for (int j = 0; j < R; j++) {
            // Local arrays start uninitialised, so each cell is zeroed before accumulating.
            check[i][j] = 0;
            for (int k = 0; k < K; k++) {
                check[i][j] += bT[i][k] * aT[k][j];
            }
        }
    }

    printMatrix("A", &a[0][0], R, K);
    printMatrix("B", &b[0][0], K, C);
    printMatrix("A x B", &prod[0][0], R, C);
    printMatrix("(A x B)^T", &prodT[0][0], C, R);
    bool same = true;
    for (int i = 0; i < C; i++)
        for (int j = 0; j < R; j++)
            if (check[i][j] != prodT[i][j]) same = false;
    std::cout << "(AB)^T == B^T A^T ? " << (same ? "yes" : "no") << "\n";
    return 0;
}
