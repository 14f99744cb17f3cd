// A stack class built on a linked list: used to evaluate postfix (RPN)
// expressions and to convert numbers to binary by repeated division.
#include <iostream>
#include <sstream>
#include <string>

// Keeps values in heap nodes that each point to the one below, so pushing and popping touch just
// the top node. The evaluator pushes operands and replaces the top two with each operator's
// result, while main pushes binary digits and pops them in reverse. Popping needs a non-empty
// stack, so callers test the size or emptiness first.
class Stack {
    struct Node {
        long long value;
        Node* below;
    };
    Node* top_ = nullptr;
    int size_ = 0;

public:
    Stack() = default;
    // Copying is disabled because two stacks sharing the same nodes would both delete them.
    Stack(const Stack&) = delete;
    Stack& operator=(const Stack&) = delete;
    ~Stack() {
        while (!empty()) pop();
    }
    void push(long long v) {
        top_ = new Node{v, top_};
        size_++;
    }
    long long pop() {
        Node* old = top_;
        long long v = old->value;
        top_ = old->below;
        delete old;
        size_--;
        return v;
    }
    bool empty() const { return top_ == nullptr; }
    int size() const { return size_; }
};

void evaluate(const std::string& expr) {
    Stack s;
    std::istringstream in(expr);
    std::string token;
    while (in >> token) {
        if (token == "+" || token == "-" || token == "*" || token == "/") {
            if (s.size() < 2) {
                std::cout << expr << " => error: missing operand\n";
                return;
            }
            // The top value is the right operand, so b must be popped before a: in "5 1 2 + 4 * +
            // 3 -" the last step is 17 - 3 = 14.
            long long b = s.pop(), a = s.pop();
            if (token == "/" && b == 0) {
                std::cout << expr << " => error: divide by zero\n";
                return;
            }
            if (token == "+")
                s.push(a + b);
            else if (token == "-")
                s.push(a - b);
            else if (token == "*")
                s.push(a * b);
            else
                s.push(a / b);
        } else {
            s.push(std::stoll(token));
        }
    }
    if (s.size() != 1) {
        std::cout << expr << " => error: " << s.size() << " values left\n";
        return;
    }
    std::cout << expr << " => " << s.pop() << "\n";
}

int main() {
    evaluate("3 4 +");
    evaluate("5 1 2 + 4 * + 3 -");
    evaluate("2 3 4 * 5 6 * + *");
    evaluate("100 7 / 7 *");
    evaluate("1 +");
    evaluate("4 0 /");
    evaluate("1 2 3");
    for (int n : {0, 1, 5, 10, 255, 1024, 2023}) {
        Stack bits;
        int m = n;
        // Testing after the body gives 0 its single digit; 10 pushes 0, 1, 0, 1 and prints 1010.
        do {
            bits.push(m % 2);
            m /= 2;
        } while (m > 0);
        std::cout << n << " in binary: ";
        while (!bits.empty()) std::cout << bits.pop();
        std::cout << "\n";
    }
    return 0;
}
