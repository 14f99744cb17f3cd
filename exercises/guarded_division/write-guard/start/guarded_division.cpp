// Shows a division that throws two exception classes, and a guard that repairs a negative
// operand and rethrows division by zero; one class is empty, the other carries a pointer.
#include <climits>
#include <iostream>

// Division by zero; its type alone is the message.
class OsztasNullaval {};

// A negative operand. It points at the caller's own variable, so the handler can fix it there.
class Negativ {
public:
    int* operandus;
    explicit Negativ(int* p) : operandus(p) {}
};

// The zero divisor is checked first: -5 / 0 is a division by zero, not a sign problem.
double Osztas(int& osztando, int& oszto) {
    if (oszto == 0) throw OsztasNullaval();
    if (osztando < 0) throw Negativ(&osztando);
    if (oszto < 0) throw Negativ(&oszto);
    return static_cast<double>(osztando) / static_cast<double>(oszto);
}

#pragma GCC diagnostic push
// C++17 removed dynamic exception specifications; the modern form is noexcept(false).
#pragma GCC diagnostic ignored "-Wdeprecated"
double EllenorzottOsztas(int& osztando, int& oszto) throw(OsztasNullaval) {
    // TODO: oszd el az Osztas-sal; negatív operandusnál válts előjelet, írd ki: Elojelvaltas,
    // és próbáld újra; a nullával osztást add tovább a hívónak.
    (void)osztando;
    (void)oszto;
    return 0;
}
#pragma GCC diagnostic pop

int main() {
    std::cout << "Pozitiv egesz szamok osztasa:" << std::endl
              << "(kilepes az osztando 0 ertekevel.)" << std::endl
              << std::endl;

    int osztando = 0;
    int oszto = 0;
    do {
        std::cout << "\nAdjon meg ket egesz szamot: ";
        if (!(std::cin >> osztando >> oszto)) {
            // A failed stream reads nothing ever again: stop rather than loop on old values.
            std::cerr << "Hibas bemenet: ket egesz szamot kell megadni." << std::endl;
            return 1;
        }
        // -INT_MIN does not fit in an int: the guard could never repair that sign. Over a zero
        // divisor it is still a division by zero, as for any negative dividend.
        if (oszto != 0 && (osztando == INT_MIN || oszto == INT_MIN)) {
            std::cerr << "Hibas bemenet: a " << INT_MIN << " elojele nem valtoztathato meg."
                      << std::endl;
            return 1;
        }
        try {
            double hanyados = EllenorzottOsztas(osztando, oszto);
            // Written after the call, so the operands show any sign change.
            std::cout << osztando << " / " << oszto << " = " << hanyados << std::endl;
        } catch (OsztasNullaval&) {
            std::cout << "Hiba: osztas 0-val." << std::endl;
        }
    } while (osztando != 0);

    return 0;
}
