// Shows stream manipulators of one's own: tab and urit without arguments, and format and
// kitolt, classes with an inserter: format sets width, precision and fixed notation in one step,
// kitolt the fill character and the width.
#include <iostream>

std::ostream& tab(std::ostream& os) {
    return os << '\t';
}

// Discards the rest of the input line, its line feed included.
std::istream& urit(std::istream& is) {
    return is.ignore(128, '\n');
}

class format {
public:
    format(int sz, int p) : szelesseg(sz), pontossag(p) {}
    friend std::ostream& operator<<(std::ostream& os, const format& f);

private:
    int szelesseg;
    int pontossag;
};

std::ostream& operator<<(std::ostream& os, const format& f) {
    os.width(f.szelesseg);
    os.precision(f.pontossag);
    os.setf(std::ios::fixed, std::ios::floatfield);
    return os;
}

// The fill character stays until it is set again; the width holds for the next output only.
class kitolt {
public:
    kitolt(char k, int sz) : karakter(k), szelesseg(sz) {}
    friend std::ostream& operator<<(std::ostream& os, const kitolt& k);

private:
    char karakter;
    int szelesseg;
};

std::ostream& operator<<(std::ostream& os, const kitolt& k) {
    os.fill(k.karakter);
    os.width(k.szelesseg);
    return os;
}

int main() {
    int osszeg;
    const double pi = 3.14159265;

    std::cout << "Osszeg:";
    // The number is checked on its own: urit at the end of the input would fail the stream
    // even after a good number.
    if (!(std::cin >> osszeg)) {
        std::cerr << "Hibas bemenet: egesz szamot kell megadni." << std::endl;
        return 1;
    }
    std::cin >> urit;
    std::cout << "Az osszeg: " << tab << kitolt('.', 8) << osszeg << kitolt(' ', 0) << std::endl;

    std::ios_base::fmtflags mentett = std::cout.flags();
    std::cout << "pi=" << tab << format(12, 7) << pi << std::endl;
    std::cout << "pi=" << tab << format(7, 5) << pi << std::endl;
    // Restoring the flags drops fixed notation, but the precision stays 5.
    std::cout.flags(mentett);
    std::cout << "pi=" << pi << std::endl;

    std::cin.get();
    return 0;
}
