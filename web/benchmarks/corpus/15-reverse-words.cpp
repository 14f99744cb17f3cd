// Reverse words: for every line of standard input prints the words in
// reverse order, then each word spelled backwards, using a vector of words.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

std::string reverseString(const std::string& s) {
    std::string r;
    for (int i = static_cast<int>(s.size()) - 1; i >= 0; i--) {
        r += s[i];
    }
    return r;
}

int main() {
    std::string line;
    int lineNumber = 0;
    while (std::getline(std::cin, line)) {
        lineNumber++;
        std::istringstream in(line);
        std::vector<std::string> words;
        std::string w;
        while (in >> w) {
            words.push_back(w);
        }
        if (words.empty()) {
            std::cout << lineNumber << ": (empty)\n";
            continue;
        }
        std::cout << lineNumber << ": ";
        for (int i = static_cast<int>(words.size()) - 1; i >= 0; i--) {
            std::cout << words[i];
            if (i > 0) std::cout << ' ';
        }
        std::cout << "\n   ";
        for (std::size_t i = 0; i < words.size(); i++) {
            std::cout << ' ' << reverseString(words[i]);
        }
        std::cout << "\n";
    }
    std::cout << lineNumber << " lines reversed\n";
    return 0;
}
