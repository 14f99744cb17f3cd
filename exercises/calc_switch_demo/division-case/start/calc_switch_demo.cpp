// Shows a switch on a character choosing one of the four basic operations for an expression
// typed as number, operator, number (for example 3+4).
#include <cmath>
#include <iostream>

const char PROMPT = ':';

int main() {
    double a, b, eredmeny;
    char muvelet;

    std::cout.put(PROMPT);
    // The operator skips blanks, so "3 + 4" reads like "3+4". nan and inf are no operands:
    // they are refused like text, as soon as they are read.
    if (!(std::cin >> a) || !std::isfinite(a) || !(std::cin >> muvelet >> b) || !std::isfinite(b)) {
        std::cerr << "Hibas bemenet: szam, muveleti jel, szam kell (peldaul 3+4)." << std::endl;
        return 1;
    }
    // Only one character is taken after the expression: normally the line end, but if more
    // was typed on the line, the final wait below gets the next character at once.
    std::cin.get();

    switch (muvelet) {
        case '+':
            eredmeny = a + b;
            break;
        case '-':
            eredmeny = a - b;
            break;
        case '*':
            eredmeny = a * b;
            break;
        case '\\':
            eredmeny = a / b;  // no check: 1/0 is an infinity, 0/0 not a number
            break;
        default:
            std::cerr << "Hibas muvelet!" << std::endl;
            std::cin.get();
            return -1;
    }

    std::cout << a << muvelet << b << '=' << eredmeny << std::endl;

    std::cin.get();
    return 0;
}
