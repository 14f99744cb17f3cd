// Shows binary search in a sorted array done two ways: with a loop (bisecti) and with
// recursion (bisectr and its worker bk), which probe the same elements in the same order.
#include <iomanip>
#include <iostream>

// Returns the index of an element of t[0..n) equal to ertek, or -1. t must be ascending.
int bisecti(int ertek, int* t, int n) {
    int also = 0;
    int felso = n;  // one past the last index still in play
    while (also < felso) {
        int kozep = (also + felso) >> 1;
        if (t[kozep] == ertek) return kozep;
        if (t[kozep] < ertek) {
            also = kozep + 1;
        } else {
            felso = kozep;
        }
    }
    return -1;
}

// Searches the half-open range t[also..felso); one call per halving, no loop.
int bk(int ertek, int* t, int also, int felso) {
    // The empty range is checked first, so no element past the range is ever read.
    if (also == felso) return -1;
    int kozep = (also + felso) >> 1;
    if (t[kozep] == ertek) return kozep;
    if (t[kozep] < ertek) return bk(ertek, t, kozep + 1, felso);
    return bk(ertek, t, also, kozep);
}

int bisectr(int ertek, int* t, int n) {
    return bk(ertek, t, 0, n);
}

int main() {
    const int N = 12;
    int t[N] = {1, 4, 7, 8, 9, 12, 17, 23, 25, 27, 31, 35};
    const int N_KERESETT = 5;
    const int keresett[N_KERESETT] = {5, 12, 23, 1, 35};

    std::cout << "\nAz index         : ";
    for (int i = 0; i < N; i++) std::cout << std::setw(4) << i;
    std::cout << "\nA rendezett tomb : ";
    for (int i = 0; i < N; i++) std::cout << std::setw(4) << t[i];
    std::cout << std::endl;

    // The width of 3 right-aligns the values searched in their labels.
    std::cout << "\nIteracioval:\n";
    for (int k = 0; k < N_KERESETT; k++) {
        std::cout << std::setw(3) << keresett[k] << " indexe: " << bisecti(keresett[k], t, N)
                  << std::endl;
    }

    std::cout << "\nRekurzioval:\n";
    for (int k = 0; k < N_KERESETT; k++) {
        std::cout << std::setw(3) << keresett[k] << " indexe: " << bisectr(keresett[k], t, N)
                  << std::endl;
    }

    // One more value, typed in, searched both ways.
    int ertek;
    std::cout << "\nKeresett szam: ";
    if (!(std::cin >> ertek)) {
        std::cerr << "Hibas bemenet: egesz szamot kell megadni." << std::endl;
        return 1;
    }
    std::cin.get();  // the line end after the number
    std::cout << "Iteracioval: " << bisecti(ertek, t, N) << std::endl;
    std::cout << "Rekurzioval: " << bisectr(ertek, t, N) << std::endl;

    std::cin.get();
    return 0;
}
