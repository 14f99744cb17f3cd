// Palindrome checker: reads lines from standard input and says whether
// each is a palindrome, ignoring case, spaces and punctuation. Also
// counts single words that are palindromes on their own.
#include <cctype>
#include <iostream>
#include <sstream>
#include <string>

std::string cleanUp(const std::string& text) {
    std::string result;
    for (char ch : text) {
        unsigned char u = static_cast<unsigned char>(ch);
        if (std::isalnum(u)) {
            result += static_cast<char>(std::tolower(u));
        }
    }
    return result;
}

bool isPalindrome(const std::string& s) {
    if (s.empty()) return false;
    std::size_t left = 0, right = s.size() - 1;
    while (left < right) {
        if (s[left] != s[right]) return false;
        left++;
        right--;
    }
    return true;
}

int main() {
    std::string line;
    int yes = 0, no = 0, wordPalindromes = 0;
    while (std::getline(std::cin, line)) {
        std::string cleaned = cleanUp(line);
        if (cleaned.empty()) continue;
        bool p = isPalindrome(cleaned);
        std::cout << (p ? "[yes] " : "[no]  ") << line << "\n";
        if (p)
            yes++;
        else
            no++;
        std::istringstream words(line);
        std::string w;
        while (words >> w) {
            std::string cw = cleanUp(w);
            if (cw.size() > 2 && isPalindrome(cw)) {
                std::cout << "      word palindrome: " << cw << "\n";
                wordPalindromes++;
            }
        }
    }
    std::cout << yes << " palindromes, " << no << " not, " << wordPalindromes
              << " palindromic words\n";
    return 0;
}
