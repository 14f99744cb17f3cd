// Longest common subsequence with a dynamic programming table: each input
// line has two words; prints the LCS length and one LCS rebuilt from
// the table.
#include <iostream>
#include <string>
#include <vector>

// Fills a table where cell (i, j) holds the best length for the first i characters of a and the
// first j of b, then walks back from the last cell to collect the matches.
std::string lcs(const std::string& a, const std::string& b) {
    std::size_t n = a.size(), m = b.size();
    // The extra row and column stand for empty prefixes and stay 0, so the i - 1 and j - 1 lookups
    // stay in range.
    std::vector<std::vector<int>> table(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = 1; i <= n; i++) {
        for (std::size_t j = 1; j <= m; j++) {
            if (a[i - 1] == b[j - 1]) {
                table[i][j] = table[i - 1][j - 1] + 1;
            } else if (table[i - 1][j] >= table[i][j - 1]) {
                table[i][j] = table[i - 1][j];
            } else {
                table[i][j] = table[i][j - 1];
            }
        }
    }
    std::string result;
    std::size_t i = n, j = m;
    while (i > 0 && j > 0) {
        if (a[i - 1] == b[j - 1]) {
            // Matches are met last to first, hence the prepending. On ties the walk moves up, so
            // "AB" and "BA" give "A".
            result = a[i - 1] + result;
            i--;
            j--;
        } else if (table[i - 1][j] >= table[i][j - 1]) {
            i--;
        } else {
            j--;
        }
    }
    return result;
}

int main() {
    std::string a, b;
    int pairs = 0;
    while (std::cin >> a >> b) {
        std::string common = lcs(a, b);
        std::cout << a << " / " << b << ": length " << common.size() << ", \"" << common << "\"\n";
        pairs++;
    }
    std::cout << pairs << " pairs compared\n";
    return 0;
}
