// Shows function overloading: two functions named sumall, one for an int array and one for a
// double array, chosen by the compiler from the type of the first argument.
#include <iostream>

int sumall(int* t, int n) {
    int s = 0;
    for (int i = 0; i < n; i++) s = s + t[i];
    return s;
}

double sumall(double* t, int n) {
    double s = 0;
    for (int i = 0; i < n; i++) s = s + t[i];
    return s;
}

int main() {
    int it[] = {1, 1, 2, 3, 5, 8, 13};
    int s = sumall(it, sizeof(it) / sizeof(it[0]));
    std::cout << "\nAz int tomb elemosszege: " << s;

    double dt[] = {1.2, 2.3, 3.4, 4.5, 5.6};
    double d = sumall(dt, sizeof(dt) / sizeof(dt[0]));
    std::cout << "\nA double tomb elemosszege: " << d;

    std::cin.get();
    return 0;
}
