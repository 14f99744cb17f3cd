// Shows an array class whose index operator checks the index and throws a plain character
// string, and a try block whose handlers are chosen by the type of what was thrown; the index
// is typed in.
#include <iostream>
#include <vector>

class DTomb {
    std::vector<int> elemek;
    int hossz;

public:
    // A negative size makes an empty array, in which every index is out of range.
    DTomb(int n) : elemek(n < 0 ? 0 : n, 0), hossz(n < 0 ? 0 : n) {}

    ~DTomb() {}  // the vector releases the elements

    int& operator[](int i) {
        if (i < 0 || i >= hossz) throw "Indexhiba";  // thrown as const char*
        return elemek[i];
    }
};

int main() {
    int index = 0;
    std::cout << "Index: ";
    if (!(std::cin >> index)) {
        std::cerr << "Hibas bemenet: egesz szamot kell megadni." << std::endl;
        return 1;
    }
    std::cin.get();  // the line end behind the number

    try {
        DTomb tomb(12);
        tomb[index] = 23;  // a bad index throws before anything is assigned
        std::cout << "tomb[" << index << "] = " << tomb[index] << std::endl;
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
