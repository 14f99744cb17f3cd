// Shows the standard stack adapter over a vector: the remainders of repeated division are
// pushed, then popped, which writes a typed-in number in base 16 from its most significant
// digit down.
#include <iostream>
#include <stack>
#include <vector>

int main() {
    int szam = 0;
    int alapszam = 16;
    std::stack<int, std::vector<int>> verem;

    std::cout << "Kerem a szamot: ";
    if (!(std::cin >> szam) || szam < 0) {
        std::cerr << "Hibas bemenet: nemnegativ egesz szamot kell megadni." << std::endl;
        return 1;
    }
    std::cin.get();  // the line end behind the number

    // At least one digit, so that 0 is written as 0.
    do {
        verem.push(szam % alapszam);
        szam = szam / alapszam;
    } while (szam > 0);

    // The last remainder pushed is the most significant digit.
    while (!verem.empty()) {
        szam = verem.top();
        verem.pop();
        if (szam <= 9)
            std::cout << char(szam + 48);  // '0' .. '9'
        else
            std::cout << char(szam + 55);  // 'A' onwards
    }

    std::cin.get();
    return 0;
}
