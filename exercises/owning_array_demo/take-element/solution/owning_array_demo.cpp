// Shows a class template that owns heap objects through pointers: adding, walking with a
// cursor, indexing, removing and taking out by slot, and a fatal error for a bad index.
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

    // Taking an element out: from then on main owns it, so main deletes it.
    std::cout << "\n\nMelyik helyrol vegyem ki az elemet? ";
    int hely = 0;
    if (!(std::cin >> hely)) {
        std::cerr << "Hibas bemenet: egesz szamot kell megadni." << std::endl;
        return 1;
    }
    std::cin.get();  // the line end behind the number
    if (std::string* kivett = tomb.take(hely)) {
        std::cout << "**** kiveve: " << *kivett << std::endl;
        delete kivett;
    } else {
        std::cout << "***** a hely ures!" << std::endl;
    }

    // Third walk: without the element taken out.
    tomb.reset();
    do {
        if (std::string* s = tomb.current()) std::cout << *s;
    } while (tomb.next() != nullptr);

    std::cin.get();
    return 0;
}
