// Shows a loop over an array that treats even and odd indexes differently: ten integers are
// read, those at even indexes multiplied by 12 and those at odd indexes by 7.
#include <climits>
#include <iostream>

int main() {
    int vektor[10];

    std::cout << "A vektor elemei:" << std::endl;
    for (int i = 0; i < 10; i++) {
        std::cout << i << ". elem = ";
        if (!(std::cin >> vektor[i])) {
            std::cerr << "Hibas bemenet: egesz szamot kell megadni." << std::endl;
            return 1;
        }
    }

    std::cout << "A vektor modositott elemei" << std::endl;
    long long osszeg = 0;  // ten products of up to 2147483646 each do not fit in an int
    for (int i = 0; i < 10; i++) {
        int szorzo = (i % 2 == 0) ? 12 : 7;
        // Checked before multiplying: a product beyond the range of int has no defined value.
        if (vektor[i] > INT_MAX / szorzo || vektor[i] < INT_MIN / szorzo) {
            std::cerr << "Hibas bemenet: " << i << ". elem = " << vektor[i] << ", ennek " << szorzo
                      << "-szerese nem fer el egy int-ben." << std::endl;
            return 1;
        }
        vektor[i] = vektor[i] * szorzo;
        std::cout << i << ". elem = " << vektor[i] << std::endl;
        osszeg = osszeg + vektor[i];
    }
    std::cout << "Az elemek osszege: " << osszeg << std::endl;

    std::cin.ignore(100, '\n');
    std::cin.get();
    return 0;
}
