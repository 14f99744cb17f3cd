// Shows a small library kept in a namespace of its own and used from a separate source:
// six typed values printed as read, sorted ascending, then descending.
#include <iostream>

#include "lib.h"

int main() {
    const int N = 6;
    int t[N];

    // In this version the values are typed in, so that every run can be repeated.
    std::cout << "Kerek hat egesz szamot:" << std::endl;
    for (int i = 0; i < N; i++) {
        if (!(std::cin >> t[i])) {
            std::cerr << "Hibas bemenet: egesz szamot kell megadni." << std::endl;
            return 1;
        }
    }
    std::cin.get();  // the line end after the last number

    lib::kiir(t, N);
    lib::rendez(t, N, true);
    lib::kiir(t, N);
    lib::rendez(t, N, false);
    lib::kiir(t, N);
    std::cout << "Kulonbozo ertekek: " << lib::kulonbozo(t, N) << std::endl;

    std::cin.get();
    return 0;
}
