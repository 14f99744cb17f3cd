// std::list and std::deque: edits a list of numbers (insert, remove_if,
// sort, unique, splice) and uses a deque to find the maximum of every
// sliding window of 8 over 60 generated values.
#include <deque>
#include <iostream>
#include <list>
#include <vector>

void printList(const char* label, const std::list<int>& values) {
    std::cout << label << ":";
    for (int v : values) std::cout << " " << v;
    std::cout << "\n";
}

int main() {
    std::list<int> numbers = {5, 3, 8, 3, 9, 1, 5, 5, 7, 2};
    printList("start", numbers);
    numbers.push_front(0);
    numbers.push_back(10);
    auto it = numbers.begin();
    std::advance(it, 4);
    numbers.insert(it, 42);
    printList("after inserts", numbers);
    numbers.remove_if([](int v) { return v % 2 == 0 && v < 10; });
    printList("without small evens", numbers);
    numbers.sort();
    numbers.unique();
    printList("sorted, unique", numbers);
    std::list<int> extra = {100, 200, 300};
    numbers.splice(numbers.begin(), extra);
    printList("after splice", numbers);
    std::cout << "extra is now " << (extra.empty() ? "empty" : "not empty") << "\n";

    std::vector<int> data;
    int x = 7;
    for (int i = 0; i < 60; i++) {
        x = (x * 73 + 19) % 1009;
        data.push_back(x % 100);
    }
    const int W = 8;
    std::deque<int> window;  // holds indices, values decreasing
    std::cout << "window maxima:";
    for (int i = 0; i < static_cast<int>(data.size()); i++) {
        while (!window.empty() && window.front() <= i - W) window.pop_front();
        while (!window.empty() && data[window.back()] <= data[i]) window.pop_back();
        window.push_back(i);
        if (i >= W - 1) std::cout << " " << data[window.front()];
    }
    std::cout << "\n";
    return 0;
}
