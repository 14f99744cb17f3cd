// Word count (like wc): reads text from standard input line by line and
// reports lines, words, characters, the longest word and average length.
#include <iostream>
#include <sstream>
#include <string>

int main() {
    std::string line;
    int lines = 0, words = 0, chars = 0, emptyLines = 0;
    int letters = 0;
    std::string longest;
    while (std::getline(std::cin, line)) {
        lines++;
        chars += static_cast<int>(line.size()) + 1;  // count the newline too
        if (line.empty()) {
            emptyLines++;
            continue;
        }
        std::istringstream in(line);
        std::string word;
        int wordsHere = 0;
        while (in >> word) {
            words++;
            wordsHere++;
            for (char ch : word) {
                if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) letters++;
            }
            if (word.size() > longest.size()) {
                longest = word;
            }
        }
        std::cout << "line " << lines << ": " << wordsHere << " words\n";
    }
    std::cout << "lines: " << lines << " (" << emptyLines << " empty)\n";
    std::cout << "words: " << words << "\n";
    std::cout << "characters: " << chars << "\n";
    std::cout << "letters: " << letters << "\n";
    std::cout << "longest word: \"" << longest << "\" (" << longest.size() << ")\n";
    if (words > 0) {
        std::cout << "average letters per word: " << letters / words << "."
                  << (letters * 10 / words) % 10 << "\n";
    }
    return 0;
}
