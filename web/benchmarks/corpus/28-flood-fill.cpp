// Recursive flood fill: finds the separate open regions of a picture,
// paints each one with its own letter and reports the region sizes.
#include <iostream>
#include <string>
#include <vector>

// Scans a grid row by row and floods the region of each cell that is still open, so a region is
// reported at its topmost row's leftmost cell. Painting changes the grid itself, and the letter
// doubles as the visited mark.
std::vector<std::string> picture = {
    "....#.......#.......", "....#.......#.......", "#####...#####..###..", "........#......#.#..",
    "..####..#......###..", "..#..#..############", "..####.....#........", "...........#..####..",
    "############..#..#..", "..............####..",
};

int fill(int r, int c, char colour) {
    // The row must be checked first, because the column check reads picture[r].
    if (r < 0 || r >= static_cast<int>(picture.size())) return 0;
    if (c < 0 || c >= static_cast<int>(picture[r].size())) return 0;
    if (picture[r][c] != '.') return 0;
    // Painting before the recursion stops neighbours from calling back endlessly; this needs a
    // colour other than '.'.
    picture[r][c] = colour;
    return 1 + fill(r + 1, c, colour) + fill(r - 1, c, colour) + fill(r, c + 1, colour) +
           fill(r, c - 1, colour);
}

int main() {
    char colour = 'a';
    int regions = 0;
    for (int r = 0; r < static_cast<int>(picture.size()); r++) {
        for (int c = 0; c < static_cast<int>(picture[r].size()); c++) {
            if (picture[r][c] == '.') {
                int size = fill(r, c, colour);
                std::cout << "region " << colour << " starts at (" << r << ", " << c << ") and has "
                          << size << " cells\n";
                regions++;
                // After 'z' the letters start again, so a 27th region would share 'a' with the
                // first.
                colour = (colour == 'z') ? 'a' : static_cast<char>(colour + 1);
            }
        }
    }
    std::cout << regions << " regions\n";
    for (const std::string& row : picture) std::cout << row << "\n";
    return 0;
}
