// Shows Roman numerals from a fixed chain of subtract-and-write steps: loops for the letters
// that repeat, single tests for the others.
#include <iomanip>
#include <iostream>

int main() {
    std::cout << "A romai szamok (1..2000):" << std::endl;

    int szam = 1;
    while (szam <= 2000) {
        std::cout << std::setw(4) << szam << " : ";

        // Each step writes its letters and takes their value off the remainder.
        int maradek = szam;
        while (maradek >= 1000) {
            std::cout << "M";
            maradek -= 1000;
        }
        if (maradek >= 900) {
            std::cout << "CM";
            maradek -= 900;
        }
        if (maradek >= 500) {
            std::cout << "D";
            maradek -= 500;
        }
        if (maradek >= 400) {
            std::cout << "CD";
            maradek -= 400;
        }
        while (maradek >= 100) {
            std::cout << "C";
            maradek -= 100;
        }
        if (maradek > 90) {
            std::cout << "XC";
            maradek -= 90;
        }
        if (maradek >= 50) {
            std::cout << "L";
            maradek -= 50;
        }
        if (maradek >= 40) {
            std::cout << "XL";
            maradek -= 40;
        }
        while (maradek >= 10) {
            std::cout << "X";
            maradek -= 10;
        }
        if (maradek >= 9) {
            std::cout << "IX";
            maradek -= 9;
        }
        if (maradek >= 5) {
            std::cout << "V";
            maradek -= 5;
        }
        if (maradek >= 4) {
            std::cout << "IV";
            maradek -= 4;
        }
        while (maradek >= 1) {
            std::cout << "I";
            maradek -= 1;
        }
        std::cout << std::endl;

        // Two pauses, so that a small console window can be read before it scrolls.
        if (szam == 40 || szam == 100) {
            std::cout << "Tovabb barmely billentyuvel ..." << std::endl;
            std::cin.get();
        }

        // Every number up to 20, then the tens up to 100, then the hundreds.
        if (szam < 20) {
            szam += 1;
        } else if (szam < 100) {
            szam += 10;
        } else {
            szam += 100;
        }
    }

    std::cin.get();
    return 0;
}
