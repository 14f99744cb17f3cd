// Shows a failed array allocation caught as std::bad_alloc, ending the program with exit
// code -1, and a successful one reported with its size; the array's size is typed in, so any
// size can be tried.
#include <cstdlib>
#include <iostream>
#include <new>

int main() {
    long meret = 0;
    // volatile: the optimiser may drop an allocation whose memory is never used, and with it
    // the failure; a pointer that must really be stored keeps the allocation in every build.
    int* volatile tomb = nullptr;

    std::cout << "\nKerem a tomb meretet: ";
    if (!(std::cin >> meret)) {
        std::cerr << "Hibas bemenet: egesz szamot kell megadni." << std::endl;
        return 1;
    }
    std::cin.get();  // the line end behind the number

#pragma GCC diagnostic push
#ifndef __clang__
// Catching by value copies the exception object; GCC warns, but the copy is deliberate here.
#pragma GCC diagnostic ignored "-Wcatch-value"
#endif
    try {
        tomb = new int[meret];  // a negative or too large size fails too
    } catch (std::bad_alloc) {
        std::cerr << "\nNincs eleg memoria !\n" << std::endl;
        std::cin.get();
        std::exit(-1);
    }
#pragma GCC diagnostic pop

    // long long: where a long has 32 bits, the byte count of a large array would not fit in it.
    long long bajt = static_cast<long long>(meret) * static_cast<long long>(sizeof(int));
    std::cout << "Sikeres foglalas: " << meret << " elem, " << bajt << " bajt." << std::endl;

    delete[] tomb;  // never used: the allocation itself is the point

    std::cin.get();  // keeps the console open until Enter
    return 0;
}
