// Shows a loop whose test stands before its body (while): the integers from 1 up to 2003 are
// added up with a separate counter, and the limit itself never changes.
#include <iostream>

int main() {
    int n = 2003;
    std::cout << "Az elso " << n << " egesz szam ";

    int i = 1;
    long osszeg = 0;
    while (i <= n) {
        osszeg += i;
        i++;
    }

    std::cout << "osszege: " << osszeg << std::endl;

    std::cin.get();
    return 0;
}
