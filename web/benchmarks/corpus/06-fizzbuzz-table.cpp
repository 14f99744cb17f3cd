// FizzBuzz and a times table: prints FizzBuzz for 1..30, then a 9x9
// multiplication table with aligned columns.
#include <iomanip>
#include <iostream>
#include <string>

// Runs three independent passes: the classification loop with its counters, the table, and a sum
// of squares. Only the counters outlive their loop, to be printed as a summary.
int main() {
    int fizz = 0, buzz = 0, fizzbuzz = 0;
    for (int i = 1; i <= 30; i++) {
        // Multiples of 15 must be caught first, or the test for 3 would claim them; 1..30 yields 8
        // Fizz, 4 Buzz and 2 FizzBuzz.
        if (i % 15 == 0) {
            std::cout << "FizzBuzz\n";
            fizzbuzz++;
        } else if (i % 3 == 0) {
            std::cout << "Fizz\n";
            fizz++;
        } else if (i % 5 == 0) {
            std::cout << "Buzz\n";
            buzz++;
        } else {
            std::cout << i << "\n";
        }
    }
    std::cout << "Fizz: " << fizz << ", Buzz: " << buzz << ", FizzBuzz: " << fizzbuzz << "\n\n";

    std::cout << "   |";
    for (int col = 1; col <= 9; col++) {
        std::cout << std::setw(4) << col;
    }
    // 36 dashes cover nine columns of width 4.
    std::cout << "\n---+" << std::string(36, '-') << "\n";
    for (int row = 1; row <= 9; row++) {
        std::cout << std::setw(2) << row << " |";
        for (int col = 1; col <= 9; col++) {
            std::cout << std::setw(4) << row * col;
        }
        std::cout << "\n";
    }

    int diagonal = 0;
    for (int k = 1; k <= 9; k++) {
        diagonal += k * k;
    }
    std::cout << "Sum of the diagonal: " << diagonal << "\n";
    return 0;
}
