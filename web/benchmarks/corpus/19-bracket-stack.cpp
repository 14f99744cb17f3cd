// Bracket matcher with std::stack: reads expressions line by line from
// standard input and reports whether (), [] and {} are balanced, giving
// the position of the first problem.
#include <iostream>
#include <stack>
#include <string>

// Each line is scanned with two stacks that move in lockstep, one holding open brackets and the
// other their zero-based positions. The problem string doubles as the stop flag: once it is set,
// scanning ends and the line counts as bad. openerFor maps anything but ')' and ']' to '{', so it
// is called only with closers.
char openerFor(char close) {
    if (close == ')') return '(';
    if (close == ']') return '[';
    return '{';
}

int main() {
    std::string line;
    int good = 0, bad = 0;
    while (std::getline(std::cin, line)) {
        std::stack<char> opened;
        std::stack<std::size_t> where;
        std::string problem;
        for (std::size_t i = 0; i < line.size() && problem.empty(); i++) {
            char ch = line[i];
            if (ch == '(' || ch == '[' || ch == '{') {
                opened.push(ch);
                where.push(i);
            } else if (ch == ')' || ch == ']' || ch == '}') {
                // This must precede the comparison, because top() needs a non-empty stack.
                if (opened.empty()) {
                    problem = "unexpected '" + std::string(1, ch) + "' at " + std::to_string(i);
                } else if (opened.top() != openerFor(ch)) {
                    // "(]" reports '(' at 0 closed by ']' at 1.
                    problem = "'" + std::string(1, opened.top()) + "' at " +
                              std::to_string(where.top()) + " closed by '" + std::string(1, ch) +
                              "' at " + std::to_string(i);
                } else {
                    opened.pop();
                    where.pop();
                }
            }
        }
        // The top is the innermost open bracket, so "([" reports '[' at 1.
        if (problem.empty() && !opened.empty()) {
            problem =
                "unclosed '" + std::string(1, opened.top()) + "' at " + std::to_string(where.top());
        }
        if (problem.empty()) {
            std::cout << "OK    " << line << "\n";
            good++;
        } else {
            std::cout << "ERROR " << line << "\n      " << problem << "\n";
            bad++;
        }
    }
    std::cout << good << " balanced, " << bad << " unbalanced\n";
    return 0;
}
