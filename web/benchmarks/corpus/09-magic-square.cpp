// Magic squares: builds odd-order squares with the Siamese method for
// n = 3, 5, 7, checks them, and checks two hand-written 4x4 squares.
#include <iomanip>
#include <iostream>

// Every square sits in the top-left n x n corner of a MAX-wide array, so n may not exceed MAX.
// main reuses one such array for all squares: it is filled, printed, then passed to isMagic.
const int MAX = 9;

// The first row's sum becomes the target for every row, column and both diagonals.
bool isMagic(int sq[MAX][MAX], int n) {
    int target = 0;
    for (int j = 0; j < n; j++) target += sq[0][j];
    int diag1 = 0, diag2 = 0;
    for (int i = 0; i < n; i++) {
        int rowSum = 0, colSum = 0;
        for (int j = 0; j < n; j++) {
            rowSum += sq[i][j];
            colSum += sq[j][i];
        }
        if (rowSum != target || colSum != target) return false;
        diag1 += sq[i][i];
        diag2 += sq[i][n - 1 - i];
    }
    return diag1 == target && diag2 == target;
}

void buildSiamese(int sq[MAX][MAX], int n) {
    // Zero marks a free cell, so values left from the previous order must be cleared.
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) sq[i][j] = 0;
    int r = 0, c = n / 2;
    for (int k = 1; k <= n * n; k++) {
        sq[r][c] = k;
        // Moves up and right with wrap-around; adding n keeps the row non-negative, as (0 - 1 + 3)
        // % 3 = 2.
        int nr = (r - 1 + n) % n, nc = (c + 1) % n;
        // On a taken cell, step down instead: for n = 3, after 3 at (1,0) the target holds 1, so 4
        // goes to (2,0).
        if (sq[nr][nc] != 0) {
            nr = (r + 1) % n;
            nc = c;
        }
        r = nr;
        c = nc;
    }
}

void print(int sq[MAX][MAX], int n) {
    for (int i = 0; i < n; i++) {
        for (int j = 0; j < n; j++) std::cout << std::setw(4) << sq[i][j];
        std::cout << "\n";
    }
}

int main() {
    int sq[MAX][MAX];
    for (int n = 3; n <= 7; n += 2) {
        buildSiamese(sq, n);
        std::cout << "Siamese square of order " << n << ":\n";
        print(sq, n);
        std::cout << "magic? " << (isMagic(sq, n) ? "yes" : "no") << "  (magic constant "
                  << n * (n * n + 1) / 2 << ")\n";
    }
    int durer[4][4] = {{16, 3, 2, 13}, {5, 10, 11, 8}, {9, 6, 7, 12}, {4, 15, 14, 1}};
    for (int attempt = 0; attempt < 2; attempt++) {
        for (int i = 0; i < 4; i++)
            for (int j = 0; j < 4; j++) sq[i][j] = durer[i][j];
        if (attempt == 1) {
            // Row 1 still sums to 34, but column 1 becomes 35.
            sq[1][1] = 11;  // swap two cells to break it
            sq[1][2] = 10;
        }
        std::cout << (attempt == 0 ? "Durer's square:\n" : "Broken square:\n");
        print(sq, 4);
        std::cout << "magic? " << (isMagic(sq, 4) ? "yes" : "no") << "\n";
    }
    return 0;
}
