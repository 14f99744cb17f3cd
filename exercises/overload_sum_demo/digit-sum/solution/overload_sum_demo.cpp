// Shows function overloading: two functions named sumall, one for an int array and one for a
// double array, chosen by the compiler from the type of the first argument; a third one takes
// a string of digits.
#include <iostream>
#include <string>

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

// The sum of the digits of a null-terminated string of digits only.
int sumall(const char* t) {
    int s = 0;
    for (int i = 0; t[i] != '\0'; i++) s = s + (t[i] - '0');
    return s;
}

int main() {
    int it[] = {1, 1, 2, 3, 5, 8, 13};
    int s = sumall(it, sizeof(it) / sizeof(it[0]));
    std::cout << "\nAz int tomb elemosszege: " << s;

    double dt[] = {1.2, 2.3, 3.4, 4.5, 5.6};
    double d = sumall(dt, sizeof(dt) / sizeof(dt[0]));
    std::cout << "\nA double tomb elemosszege: " << d;

    std::string sor;
    std::cout << "\nKerek egy szamjegysort: ";
    if (!std::getline(std::cin, sor)) {
        std::cerr << "Hibas bemenet: egy sor szoveget kell megadni." << std::endl;
        return 1;
    }
    if (sor.find_first_not_of("0123456789") != std::string::npos) {
        std::cerr << "Hibas bemenet: csak szamjegyek lehetnek a sorban." << std::endl;
        return 1;
    }
    std::cout << "\nA szamjegyek osszege: " << sumall(sor.c_str());

    std::cin.get();
    return 0;
}
