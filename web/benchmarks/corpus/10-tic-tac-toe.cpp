// Tic-tac-toe judge: reads boards of three lines each (X, O and . for
// empty) from standard input, blank lines between boards are skipped,
// and reports the winner, a draw, an unfinished game or an invalid board.
#include <iostream>
#include <string>

// main gathers three non-blank lines, counts the marks, and calls winner only once shape and
// counts have passed, because winner indexes a full 3x3 board without checking lengths. A '.'
// result means no completed line, so empty lines of cells must be excluded in each test.
char winner(const std::string b[3]) {
    for (int i = 0; i < 3; i++) {
        if (b[i][0] != '.' && b[i][0] == b[i][1] && b[i][1] == b[i][2]) return b[i][0];
        if (b[0][i] != '.' && b[0][i] == b[1][i] && b[1][i] == b[2][i]) return b[0][i];
    }
    if (b[1][1] != '.' && b[0][0] == b[1][1] && b[1][1] == b[2][2]) return b[1][1];
    if (b[1][1] != '.' && b[0][2] == b[1][1] && b[1][1] == b[2][0]) return b[1][1];
    return '.';
}

int main() {
    std::string board[3];
    std::string line;
    int filled = 0, boardNumber = 0;
    while (std::getline(std::cin, line)) {
        if (line.empty()) continue;
        board[filled++] = line;
        if (filled < 3) continue;
        // Reset before judging, so the invalid-board continue below also starts the next board
        // cleanly.
        filled = 0;
        boardNumber++;
        int xs = 0, os = 0, empty = 0;
        bool valid = true;
        for (int r = 0; r < 3; r++) {
            if (board[r].size() != 3) valid = false;
            for (char ch : board[r]) {
                if (ch == 'X')
                    xs++;
                else if (ch == 'O')
                    os++;
                else if (ch == '.')
                    empty++;
                else
                    valid = false;
            }
        }
        std::cout << "Board " << boardNumber << ": ";
        // X moves first, so X has either as many marks as O or one more.
        if (!valid || xs - os < 0 || xs - os > 1) {
            std::cout << "invalid board\n";
            continue;
        }
        char w = winner(board);
        // A win is tested before a draw, since a full board can still hold a completed line.
        if (w != '.')
            std::cout << w << " wins";
        else if (empty == 0)
            std::cout << "draw";
        else
            std::cout << "game in progress, " << (xs == os ? 'X' : 'O') << " to move";
        std::cout << " (X=" << xs << ", O=" << os << ")\n";
    }
    // One or two leftover lines never formed a board and are not in boardNumber.
    if (filled != 0) std::cout << "Incomplete board at end of input ignored\n";
    std::cout << boardNumber << " boards checked\n";
    return 0;
}
