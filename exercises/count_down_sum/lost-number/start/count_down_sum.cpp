// Shows a loop whose test stands after its body (do-while): the integers from 2003 down to 1
// are added up, and the body always runs at least once.
#include <iostream>

int main() {
    int n = 2003;
    std::cout << "Az elso " << n << " egesz szam ";

    long osszeg = 0;
    do {
        n--;
        osszeg += n;
    } while (n > 0);

    std::cout << "osszege: " << osszeg << std::endl;

    std::cin.get();
    return 0;
}
