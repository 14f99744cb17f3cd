// N-queens with backtracking: prints all solutions for 6 queens as boards
// and counts the solutions for 4..8 queens, showing the first for 8.
#include <iostream>

// Places queens row by row with backtracking, where queenCol[r] is the column chosen for row r. A
// new queen is tested only against earlier rows, so stale entries further down do no harm and
// nothing has to be undone. The array size limits boards to 8 rows.
int queenCol[8];
int solutions = 0;
bool printAll = false;

bool safe(int row, int col) {
    for (int r = 0; r < row; r++) {
        int c = queenCol[r];
        // Squares on one diagonal share r - c, on the other r + c: (0, 1) and (2, 3) both give -1.
        if (c == col || r - c == row - col || r + c == row + col) return false;
    }
    return true;
}

void printBoard(int n) {
    for (int r = 0; r < n; r++) {
        for (int c = 0; c < n; c++) std::cout << (queenCol[r] == c ? " Q" : " .");
        std::cout << "\n";
    }
    std::cout << "\n";
}

void place(int row, int n) {
    if (row == n) {
        solutions++;
        if (printAll || (n == 8 && solutions == 1)) {
            std::cout << "solution " << solutions << " for " << n << " queens:\n";
            printBoard(n);
        }
        return;
    }
    for (int col = 0; col < n; col++) {
        if (safe(row, col)) {
            queenCol[row] = col;
            place(row + 1, n);
        }
    }
}

int main() {
    printAll = true;
    // The count still has its initial 0 here; later runs must reset it.
    place(0, 6);
    printAll = false;
    for (int n = 4; n <= 8; n++) {
        solutions = 0;
        place(0, n);
        std::cout << n << " queens: " << solutions << " solutions\n";
    }
    return 0;
}
