// Shows a loop left early with break: counting down from 2003, it stops at the first number
// divisible by 123, the greatest such number not above 2003.
#include <iostream>

int main() {
    int n = 2003;
    while (n > 0) {
        if (n / 123 == 0) break;
        n--;
    }

    // Had no multiple been found, n would have run down to 0.
    if (n != 0) std::cout << n << std::endl;

    std::cin.get();
    return 0;
}
