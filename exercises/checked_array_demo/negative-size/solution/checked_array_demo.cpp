// Shows an array class whose index operator checks the index and throws a plain character
// string, a constructor that throws a negative size as an int, and a try block whose handlers
// are chosen by the type of what was thrown.
#include <iostream>
#include <vector>

class DTomb {
    std::vector<int> elemek;
    int hossz;

public:
    // A negative size is refused: it is thrown as an int, before any element is made.
    DTomb(int n) : elemek(), hossz(n) {
        if (n < 0) throw n;
        elemek.assign(n, 0);
    }

    ~DTomb() {}  // the vector releases the elements

    int& operator[](int i) {
        if (i < 0 || i >= hossz) throw "Indexhiba";  // thrown as const char*
        return elemek[i];
    }
};

int main() {
    int meret = 0;
    std::cout << "A tomb merete: ";
    if (!(std::cin >> meret)) {
        std::cerr << "Hibas bemenet: egesz szamot kell megadni." << std::endl;
        return 1;
    }
    std::cin.get();  // the line end behind the number

    try {
        DTomb tomb(meret);
        tomb[-1] = 23;  // throws before anything is assigned
    } catch (int i) {
        std::cout << "Elkapott int kivetel: " << i << std::endl;
    } catch (const char* uzenet) {
        std::cout << uzenet << std::endl;
    } catch (...) {
        std::cout << "Egyeb kivetel" << std::endl;
    }

    std::cin.get();
    return 0;
}
