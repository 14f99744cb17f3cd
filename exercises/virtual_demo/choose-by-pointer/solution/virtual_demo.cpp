// Shows late binding: a non-virtual member function of the base class calls a virtual one, and
// on an object of the derived class the derived override runs.
#include <iostream>

class alap {
public:
    void f1() { f2(); }  // the call goes through the virtual table of the object
    virtual void f2() { std::cout << "\n Alaposztaly"; }
};

class uj : public alap {
public:
    void f2() override { std::cout << "\n Szarmaztatott osztaly"; }
};

int main() {
    alap a;
    uj u;
    a.f1();
    u.f1();  // alap::f1 runs, but it reaches uj::f2

    char betu;
    std::cout << "\n\n Melyik objektum legyen (a/u)? ";
    if (!(std::cin >> betu) || (betu != 'a' && betu != 'u')) {
        std::cerr << "Hibas bemenet: a vagy u betut kell megadni." << std::endl;
        return 1;
    }
    std::cin.get();  // the line end after the letter

    // The pointer's type is alap* either way: the object decides which f2 runs.
    alap* p = &a;
    if (betu == 'u') p = &u;
    p->f1();

    std::cin.get();
    return 0;
}
