// Digit games: for the numbers 1..9999 computes digit sums and reversals,
// then lists Armstrong numbers and counts palindromic numbers.
#include <iostream>

// Each helper peels decimal digits off the low end with % 10 and / 10, and main calls them afresh
// for every n, so no state carries over between numbers. The two while loops give 0 for zero or
// negative input.
int digitSum(int n) {
    int sum = 0;
    while (n > 0) {
        sum += n % 10;
        n /= 10;
    }
    return sum;
}

// Trailing zeros vanish: 12340 becomes 4321, so a positive number ending in 0 never equals its
// reverse.
int reverseNumber(int n) {
    int rev = 0;
    while (n > 0) {
        rev = rev * 10 + n % 10;
        n /= 10;
    }
    return rev;
}

// The do-while makes 0 count as one digit.
int countDigits(int n) {
    int count = 0;
    do {
        count++;
        n /= 10;
    } while (n > 0);
    return count;
}

int power(int base, int exp) {
    int result = 1;
    for (int i = 0; i < exp; i++) {
        result *= base;
    }
    return result;
}

int main() {
    int palindromes = 0;
    int sumIsTwenty = 0;
    std::cout << "Armstrong numbers below 10000:";
    for (int n = 1; n < 10000; n++) {
        if (reverseNumber(n) == n) {
            palindromes++;
        }
        if (digitSum(n) == 20) {
            sumIsTwenty++;
        }
        // The digit count is the exponent: 153 gives 1 + 125 + 27 = 153.
        int digits = countDigits(n);
        int total = 0;
        for (int m = n; m > 0; m /= 10) {
            total += power(m % 10, digits);
        }
        if (total == n) {
            std::cout << " " << n;
        }
    }
    std::cout << "\n";
    std::cout << "Palindromic numbers: " << palindromes << "\n";
    std::cout << "Numbers with digit sum 20: " << sumIsTwenty << "\n";
    std::cout << "Digit sum of 98765: " << digitSum(98765) << "\n";
    std::cout << "Reverse of 12340: " << reverseNumber(12340) << "\n";
    return 0;
}
