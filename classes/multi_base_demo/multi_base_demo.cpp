// Shows a class derived from two base classes: its constructor passes the arguments on to both
// bases, and its copy constructor copies the object through the bases' copy constructors.
#include <iostream>

class Alap1 {
public:
    Alap1(int e, long h) : egesz(e), hosszu(h) {}
    Alap1(Alap1& forras) : egesz(forras.egesz), hosszu(forras.hosszu) {}

    int egesz;
    long hosszu;
};

class Alap2 {
public:
    // The flag comes first here, although the text is the first field.
    Alap2(bool l, const char* s) : szoveg(s), logikai(l) {}
    // Copies the pointer only: both objects then share the same characters.
    Alap2(Alap2& forras) : szoveg(forras.szoveg), logikai(forras.logikai) {}

    const char* szoveg;  // not owned
    bool logikai;
};

class Szarmaztatott : public Alap1, public Alap2 {
public:
    // The bases are built in the order they are listed after the class name: Alap1, Alap2.
    Szarmaztatott(int e, long h, bool l, const char* s, [[maybe_unused]] char k)
        : Alap1(e, h), Alap2(l, s) {}
    // forras converts to a reference to each of its bases, which picks their copy constructors.
    Szarmaztatott(Szarmaztatott& forras) : Alap1(forras), Alap2(forras) {}
};

int main() {
    Szarmaztatott eredeti(23, 1979L, true, "Sabetira", 'N');
    Szarmaztatott masolat(eredeti);

    std::cin.get();
    return 0;
}
