// Shows a class derived from two base classes: its constructor passes the arguments on to both
// bases, and its copy constructor copies the object through the bases' copy constructors.
#include <iostream>

class Alap1 {
public:
    Alap1(int e, long h) : egesz(e), hosszu(h) {}
    Alap1(Alap1& forras) : egesz(forras.egesz), hosszu(forras.hosszu) {}

    void Kiir() const {
        std::cout << " egesz   = " << egesz << std::endl;
        std::cout << " hosszu  = " << hosszu << std::endl;
    }

    int egesz;
    long hosszu;
};

class Alap2 {
public:
    // The flag comes first here, although the text is the first field.
    Alap2(bool l, const char* s) : szoveg(s), logikai(l) {}
    // Copies the pointer only: both objects then share the same characters.
    Alap2(Alap2& forras) : szoveg(forras.szoveg), logikai(forras.logikai) {}

    void Kiir() const {
        std::cout << " logikai = " << (logikai ? "igaz" : "hamis") << std::endl;
        std::cout << " szoveg  = " << szoveg << std::endl;
    }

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

    // Both bases have a Kiir: the qualified names say whose runs.
    void Kiir() const {
        Alap1::Kiir();
        Alap2::Kiir();
    }
};

int main() {
    int e;
    long h;
    std::cout << "Egesz szam : ";
    if (!(std::cin >> e)) {
        std::cerr << "Hibas bemenet: egesz szamot kell megadni." << std::endl;
        return 1;
    }
    std::cout << "Hosszu szam: ";
    if (!(std::cin >> h)) {
        std::cerr << "Hibas bemenet: egesz szamot kell megadni." << std::endl;
        return 1;
    }
    std::cin.get();  // the line end after the number

    Szarmaztatott eredeti(e, h, true, "Sabetira", 'N');
    Szarmaztatott masolat(eredeti);
    std::cout << "A masolat:" << std::endl;
    masolat.Kiir();

    std::cin.get();
    return 0;
}
