// Shows late binding: a non-virtual member function of the base class calls a virtual one, and
// on an object of the derived class the derived override runs.
#include <iostream>

class alap {
public:
    void f1() { alap::f2(); }  // the call goes through the virtual table of the object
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

    std::cin.get();
    return 0;
}
