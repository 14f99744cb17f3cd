// A class template Stack<T> on top of std::vector, used with int,
// std::string and double, plus a function template that finds a maximum.
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

// Wraps a vector whose back is the top of the stack, so pushing and popping work at the end
// without shifting elements. The main function fills stacks of three types, drains each until it
// is empty and then pops once more to show the exception. The maximum search is separate and works
// on plain vectors.
template <typename T>
class Stack {
    std::vector<T> items;

public:
    void push(const T& value) { items.push_back(value); }
    // The value is copied out before pop_back destroys the element, which is why it is returned by
    // value.
    T pop() {
        if (items.empty()) throw std::runtime_error("pop from empty stack");
        T value = items.back();
        items.pop_back();
        return value;
    }
    // Needs a non-empty stack; unlike pop, it makes no check.
    const T& top() const { return items.back(); }
    bool empty() const { return items.empty(); }
    std::size_t size() const { return items.size(); }
};

template <typename T>
T maxOf(const std::vector<T>& values) {
    // Starting from the first element avoids assuming a smallest T, but needs a non-empty vector.
    T best = values[0];
    for (const T& v : values) {
        if (best < v) best = v;
    }
    return best;
}

int main() {
    Stack<int> numbers;
    for (int i = 1; i <= 10; i++) numbers.push(i * i);
    std::cout << "int stack size " << numbers.size() << ", top " << numbers.top() << "\n";
    std::cout << "popped:";
    while (!numbers.empty()) std::cout << " " << numbers.pop();
    std::cout << "\n";

    Stack<std::string> words;
    for (const char* w : {"first", "second", "third", "fourth"}) words.push(w);
    std::string sentence;
    while (!words.empty()) sentence += words.pop() + " ";
    std::cout << "strings in reverse: " << sentence << "\n";

    Stack<double> halves;
    double x = 1.0;
    for (int i = 0; i < 6; i++) {
        halves.push(x);
        x /= 2;
    }
    // Adds the smallest value first, from 0.03125 up to 1, giving 1.96875.
    double total = 0;
    while (!halves.empty()) total += halves.pop();
    std::cout << "sum of halves: " << total << "\n";

    try {
        numbers.pop();
    } catch (const std::runtime_error& e) {
        std::cout << "caught: " << e.what() << "\n";
    }
    std::cout << "max int: " << maxOf(std::vector<int>{3, 17, -4, 12}) << "\n";
    std::cout << "max string: "
              << maxOf(std::vector<std::string>{"pear", "apple", "zucchini", "fig"}) << "\n";
    std::cout << "max double: " << maxOf(std::vector<double>{2.5, -1.0, 9.75, 3.0}) << "\n";
    return 0;
}
