// Shows a class template that owns heap objects through pointers: adding, walking with a
// cursor, indexing and removing by slot, adding typed lines, and a fatal error for a bad index.
#include <cstdlib>
#include <iostream>
#include <string>

#include "DinPtrTomb.h"

int main() {
    DinPtrTomb<std::string, 10> tomb;
    tomb.add(new std::string("\nMa "));
    tomb.add(new std::string("lesz"));
    tomb.add(new std::string(" a"));
    tomb.add(new std::string(" holnap "));
    tomb.add(new std::string("tegnapja \n"));
    tomb.add(new std::string("Tedd "));
    tomb.add(new std::string("a"));
    tomb.add(new std::string(" cipodet "));
    tomb.add(new std::string("az "));
    tomb.add(new std::string("ablakba.\n "));

    // First walk: every element, back to back.
    tomb.reset();
    if (std::string* s = tomb.current()) std::cout << *s;
    while (std::string* s = tomb.next()) std::cout << *s;
    std::cout << std::endl << std::endl;

    // Look for the element that begins with " a".
    tomb.reset();
    std::string* elem = tomb.current();
    while (elem == nullptr || elem->find(" a", 0) != 0) {
        elem = tomb.next();
        if (elem == nullptr) {
            std::cerr << "Az \" a\" nem talalhato\n" << std::endl;
            std::exit(1);
        }
    }

    int i = tomb.index();
    std::cout << "**** torles: " << *tomb[i] << std::endl;
    if (tomb.remove(i) == 1) std::cout << "***** sikeres torles!" << std::endl;

    // Second walk: the slot of the removed element is empty now.
    tomb.reset();
    do {
        if (std::string* s = tomb.current()) std::cout << *s;
    } while (tomb.next() != nullptr);

    // New elements from the keyboard, one a line, up to an empty line: they fill the emptied
    // slot first, then make the container grow.
    std::cout << "\n\nUj elemek soronkent (ures sor: vege):" << std::endl;
    std::string sor;
    while (std::getline(std::cin, sor) && !sor.empty()) {
        int hely = tomb.add(new std::string(sor));
        std::cout << "**** " << hely << ". helyre: " << sor << std::endl;
    }

    // Third walk: the new elements in their slots.
    tomb.reset();
    do {
        if (std::string* s = tomb.current()) std::cout << *s;
    } while (tomb.next() != nullptr);

    std::cin.get();
    return 0;
}
