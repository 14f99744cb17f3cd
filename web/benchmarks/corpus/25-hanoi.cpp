// Towers of Hanoi: prints every move for 4 disks, then solves 16 disks
// while simulating the pegs with vectors and checking each move is legal.
#include <iostream>
#include <vector>

// Solves the puzzle recursively while three vectors hold the actual pegs, top disk at the back, so
// each move is checked against the real state. Each solve resets the pegs, the move count and the
// illegal flag, but leaves the verbose flag to the caller.
std::vector<int> pegs[3];
long long moves = 0;
bool illegal = false;
bool verbose = false;

void moveDisk(int from, int to) {
    int disk = pegs[from].back();
    pegs[from].pop_back();
    // An illegal move is only recorded; the disk is still placed.
    if (!pegs[to].empty() && pegs[to].back() < disk) illegal = true;
    pegs[to].push_back(disk);
    moves++;
    if (verbose) {
        std::cout << "move disk " << disk << " from " << char('A' + from) << " to "
                  << char('A' + to) << "\n";
    }
}

void hanoi(int n, int from, int to, int spare) {
    if (n == 0) return;
    // Parks n - 1 disks on the spare peg to free the largest one. The total is 2^n - 1 moves, 15
    // for 4 disks.
    hanoi(n - 1, from, spare, to);
    moveDisk(from, to);
    hanoi(n - 1, spare, to, from);
}

void solve(int disks) {
    for (int i = 0; i < 3; i++) pegs[i].clear();
    // Pushes the largest disk first so that disk 1 ends up on top.
    for (int d = disks; d >= 1; d--) pegs[0].push_back(d);
    moves = 0;
    illegal = false;
    hanoi(disks, 0, 2, 1);
    std::cout << disks << " disks: " << moves << " moves, "
              << (illegal ? "an illegal move happened" : "all moves legal") << ", peg C holds "
              << pegs[2].size() << " disks\n";
}

int main() {
    verbose = true;
    solve(4);
    verbose = false;
    for (int disks = 8; disks <= 16; disks += 4) {
        solve(disks);
    }
    return 0;
}
