// Anagram check: each input line holds two words; says whether they are
// anagrams (by sorting and by letter counting), then groups all words
// seen into anagram families with a std::map of vectors.
#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <vector>

// Two tests run on each pair: comparing sorted copies decides the verdict and the tally, while
// byCounting serves as a cross-check. byCounting looks at a-z only, whereas sorting compares every
// character, so "a1" and "a2" make them disagree. Both words then join families, which is printed
// once input ends.
bool byCounting(const std::string& a, const std::string& b) {
    int counts[26] = {0};
    for (char ch : a)
        if (ch >= 'a' && ch <= 'z') counts[ch - 'a']++;
    for (char ch : b)
        if (ch >= 'a' && ch <= 'z') counts[ch - 'a']--;
    for (int i = 0; i < 26; i++) {
        if (counts[i] != 0) return false;
    }
    return true;
}

int main() {
    std::map<std::string, std::vector<std::string>> families;
    std::string first, second;
    int pairs = 0, anagrams = 0;
    // Extraction skips any whitespace, newlines included, so an unpaired last word ends the loop
    // unused.
    while (std::cin >> first >> second) {
        std::string s1 = first, s2 = second;
        std::sort(s1.begin(), s1.end());
        std::sort(s2.begin(), s2.end());
        bool sorted = (s1 == s2);
        bool counted = byCounting(first, second);
        std::cout << first << " / " << second << ": " << (sorted ? "anagrams" : "not anagrams")
                  << (sorted == counted ? "" : " (methods disagree!)") << "\n";
        pairs++;
        if (sorted) anagrams++;
        for (const std::string* w : {&first, &second}) {
            // Sorted letters are the family key: "listen" and "silent" both give "eilnst".
            std::string key = *w;
            std::sort(key.begin(), key.end());
            // operator[] creates an empty group the first time a key appears.
            std::vector<std::string>& group = families[key];
            // A repeated word is stored once, so it cannot make a family of two by itself.
            if (std::find(group.begin(), group.end(), *w) == group.end()) {
                group.push_back(*w);
            }
        }
    }
    std::cout << anagrams << " of " << pairs << " pairs are anagrams\n";
    std::cout << "Families with more than one word:\n";
    for (const auto& entry : families) {
        if (entry.second.size() < 2) continue;
        std::cout << "  [" << entry.first << "]";
        for (const std::string& w : entry.second) std::cout << " " << w;
        std::cout << "\n";
    }
    return 0;
}
