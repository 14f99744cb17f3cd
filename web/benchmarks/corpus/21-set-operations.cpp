// std::set operations: multiples of 3 and of 5 below 60, their union,
// intersection and difference, a lower_bound lookup, and the distinct
// words of a sentence in sorted order.
#include <algorithm>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

// Two sets are filled in one loop, combined with the standard set algorithms and shown; a separate
// set then filters repeated words. The algorithms need sorted input, which std::set iteration
// provides.
void show(const char* label, const std::set<int>& s) {
    std::cout << label << " (" << s.size() << "):";
    for (int v : s) std::cout << " " << v;
    std::cout << "\n";
}

int main() {
    std::set<int> threes, fives;
    for (int i = 0; i < 60; i++) {
        // 0 divides by both, so it lands in both sets; their intersection is 0, 15, 30, 45.
        if (i % 3 == 0) threes.insert(i);
        if (i % 5 == 0) fives.insert(i);
    }
    std::set<int> both, either, onlyThrees;
    // The inserter adds elements as they are produced, since the target set starts empty.
    std::set_intersection(threes.begin(), threes.end(), fives.begin(), fives.end(),
                          std::inserter(both, both.begin()));
    std::set_union(threes.begin(), threes.end(), fives.begin(), fives.end(),
                   std::inserter(either, either.begin()));
    std::set_difference(threes.begin(), threes.end(), fives.begin(), fives.end(),
                        std::inserter(onlyThrees, onlyThrees.begin()));
    show("threes", threes);
    show("fives", fives);
    show("both", both);
    show("either", either);
    show("threes not fives", onlyThrees);

    // 31 and 32 are absent, so this finds 33.
    auto it = either.lower_bound(31);
    std::cout << "first multiple of 3 or 5 that is >= 31: " << *it << "\n";
    std::cout << "is 45 in both? " << (both.count(45) ? "yes" : "no") << "\n";
    // The end of the range is exclusive, so 40 stays. The element behind it is erased, so it must
    // not be used afterwards.
    either.erase(either.begin(), either.lower_bound(40));
    show("either from 40", either);

    std::string sentence = "the cat and the dog and the bird saw the cat";
    std::istringstream in(sentence);
    std::set<std::string> words;
    std::string w;
    int total = 0;
    while (in >> w) {
        // insert reports false in second for a word already present; 11 words leave 6 distinct.
        bool isNew = words.insert(w).second;
        std::cout << w << (isNew ? " (new)" : " (seen)") << "\n";
        total++;
    }
    std::cout << total << " words, " << words.size() << " distinct:";
    for (const std::string& s : words) std::cout << " " << s;
    std::cout << "\n";
    return 0;
}
