// Conway's Game of Life on a 12x16 grid with dead borders: starts with a
// glider, a blinker and a block, runs 24 generations and prints the grid
// every 8 generations plus the live-cell count each generation.
#include <iostream>

const int ROWS = 12, COLS = 16;
bool grid[ROWS][COLS];
bool nextGrid[ROWS][COLS];

int liveNeighbours(int r, int c) {
    int count = 0;
    for (int dr = -1; dr <= 1; dr++) {
        for (int dc = -1; dc <= 1; dc++) {
            if (dr == 0 && dc == 0) continue;
            int nr = r + dr, nc = c + dc;
            if (nr >= 0 && nr < ROWS && nc >= 0 && nc < COLS && grid[nr][nc]) {
                count++;
            }
        }
    }
    return count;
}

void step() {
    for (int r = 0; r < ROWS; r++) {
        for (int c = 0; c < COLS; c++) {
            int n = liveNeighbours(r, c);
            nextGrid[r][c] = grid[r][c] ? (n == 2 || n == 3) : (n == 3);
        }
    }
    for (int r = 0; r < ROWS; r++)
        for (int c = 0; c < COLS; c++) grid[r][c] = nextGrid[r][c];
}

int countAlive() {
    int alive = 0;
    for (int r = 0; r < ROWS; r++)
        for (int c = 0; c < COLS; c++)
            if (grid[r][c]) alive++;
    return alive;
}

void print(int generation) {
    std::cout << "Generation " << generation << ":\n";
    for (int r = 0; r < ROWS; r++) {
        for (int c = 0; c < COLS; c++) {
            std::cout << (grid[r][c] ? '#' : '.');
        }
        std::cout << "\n";
    }
}

int main() {
    // glider in the top-left corner
    grid[0][1] = grid[1][2] = grid[2][0] = grid[2][1] = grid[2][2] = true;
    // blinker on the right
    grid[3][12] = grid[4][12] = grid[5][12] = true;
    // block at the bottom
    grid[9][3] = grid[9][4] = grid[10][3] = grid[10][4] = true;

    print(0);
    for (int gen = 1; gen <= 24; gen++) {
        step();
        std::cout << "gen " << gen << ": " << countAlive() << " alive\n";
        if (gen % 8 == 0) {
            print(gen);
        }
    }
    return 0;
}
