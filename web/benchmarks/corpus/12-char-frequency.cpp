// Frequency count: reads words from standard input, lowercases them and
// strips punctuation, then prints the ten most common words (std::map
// plus a sorted vector of pairs) and a letter histogram.
#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Each token is reduced to its lowercase letters, feeding the word map and the letter array in the
// same pass. After input ends, the map is copied to a vector because a map stays ordered by key
// and cannot be sorted by count.
int main() {
    std::map<std::string, int> wordCount;
    int letterCount[26] = {0};
    std::string raw;
    int totalWords = 0;
    while (std::cin >> raw) {
        std::string word;
        for (char ch : raw) {
            // ch is a copy, so raw is unchanged; "Don't" is counted as "dont".
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
            if (ch >= 'a' && ch <= 'z') {
                word += ch;
                letterCount[ch - 'a']++;
            }
        }
        // A token without letters, such as "42", leaves nothing to count.
        if (!word.empty()) {
            wordCount[word]++;
            totalWords++;
        }
    }
    std::vector<std::pair<std::string, int>> entries(wordCount.begin(), wordCount.end());
    std::sort(entries.begin(), entries.end(),
              [](const std::pair<std::string, int>& a, const std::pair<std::string, int>& b) {
                  // Higher counts come first, and ties fall back to alphabetical order.
                  if (a.second != b.second) return a.second > b.second;
                  return a.first < b.first;
              });
    std::cout << totalWords << " words, " << wordCount.size() << " different\n";
    std::cout << "Top words:\n";
    for (std::size_t i = 0; i < entries.size() && i < 10; i++) {
        std::cout << "  " << entries[i].first << ": " << entries[i].second << "\n";
    }
    std::cout << "Letters:\n";
    for (int i = 0; i < 26; i++) {
        if (letterCount[i] == 0) continue;
        std::cout << "  " << static_cast<char>('a' + i) << " " << letterCount[i] << " ";
        // One star per two occurrences, rounded up: 5 gives 3 stars.
        for (int s = 0; s < letterCount[i]; s += 2) std::cout << '*';
        std::cout << "\n";
    }
    return 0;
}
