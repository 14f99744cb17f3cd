// Shows a string class that owns its heap buffer (constructors, copy, assignment, append,
// comparison, stream operators) and an iterator object that hands out its characters.
#include <cassert>
#include <cstddef>
#include <cstring>
#include <iostream>
#include <new>

class String {
    int len;    // room in the buffer, without the terminating null
    char* str;  // len + 1 characters; null only in a default-constructed string

    // Zero-filled, so that the bytes behind the text are never garbage. The nothrow form
    // returns null on failure, which the callers' assertions then catch.
    static char* foglal(int n) { return new (std::nothrow) char[std::size_t(n) + 1](); }

    // The text, or the empty text where there is no buffer (a default-constructed string), so
    // that such a string can be copied, appended, assigned and compared like an empty one.
    const char* szoveg() const { return str != 0 ? str : ""; }

    friend class Stringiterator;
    friend std::ostream& operator<<(std::ostream& os, String& s);
    friend std::istream& operator>>(std::istream& is, String& s);

public:
    String() : len(0), str(0) {}

    // A failed assertion quotes its condition as written: "str!=0" or "p!=0", unformatted.
    String(int n) {
        len = n < 0 ? 0 : n;  // a negative size makes an empty string
        str = foglal(len);
        assert(str!=0);
        str[0] = '\0';
    }

    String(const char* s) {
        len = int(std::strlen(s));
        str = foglal(len);
        assert(str!=0);
        std::strcpy(str, s);
    }

    String(const String& s) {
        len = s.len;
        str = foglal(len);
        assert(str!=0);
        std::strcpy(str, s.szoveg());
    }

    ~String() {
        if (str != 0) delete[] str;
    }

    String& operator+=(const String& s) {
        len = len + s.len;
        char* p = foglal(len);
        assert(p!=0);
        std::strcpy(p, szoveg());
        std::strcat(p, s.szoveg());
        delete[] str;  // only now: s may be this very string
        str = p;
        return *this;
    }

    String& operator+=(const char* s) { return *this += String(s); }

    String& operator=(const String& s) {
        if (this == &s) return *this;  // releasing first would free the source as well
        if (str != 0) delete[] str;
        len = s.len;
        str = foglal(len);
        assert(str!=0);
        std::strcpy(str, s.szoveg());
        return *this;
    }

    String operator+(const String& s) const {
        String eredmeny(*this);
        eredmeny += s;
        return eredmeny;
    }

    // Only the texts count, not the room behind them.
    int operator==(const String& s) { return std::strcmp(szoveg(), s.szoveg()) == 0; }
    int operator>(const String& s) { return std::strcmp(szoveg(), s.szoveg()) > 0; }
    int operator<(const String& s) { return std::strcmp(szoveg(), s.szoveg()) < 0; }

    int operator!() const { return len == 0; }
};

std::ostream& operator<<(std::ostream& os, String& s) {
    if (!s)
        os << "<ures>";
    else
        os << s.str;
    return os;
}

// Reads into the existing buffer: the line is cut to len - 1 characters and len stays. A string
// without a buffer reads as one with room for nothing: the stream fails and nothing is stored.
std::istream& operator>>(std::istream& is, String& s) {
    char semmi[1];
    is.getline(s.str != 0 ? s.str : semmi, s.len);
    return is;
}

// A function object: each call yields the next character, and the null character once the
// string is done, after which it starts again from the first one.
class Stringiterator {
    String& target;
    int pos;

public:
    Stringiterator(String& s) : target(s), pos(0) {}

    char operator()() {
        if (pos >= target.len) {
            pos = 0;
            return '\0';
        }
        return target.str[pos++];
    }
};

int main() {
    String s1("hello!");
    String s2("Hello");
    String s3;
    String s4(s2);

    std::cout << s2 << std::endl;

    std::cout << (s2 == s4) << std::endl;
    std::cout << (s1 == s4) << std::endl;
    std::cout << (s1 < s4) << std::endl;
    std::cout << (s1 > s4) << std::endl;

    s1 = "C++";  // no assignment from text: a temporary String is built and assigned
    std::cout << s1 << std::endl;

    Stringiterator kov(s2);
    char c = kov();
    while (c != '\0') {
        std::cout << c << " ";
        c = kov();
    }

    // Two lines typed in: joined, then compared by their texts.
    String elso(20);
    String masodik(20);
    std::cout << "\n\nElso szoveg: ";
    if (!(std::cin >> elso)) {  // end of input, or a line that did not fit
        std::cerr << "Hibas bemenet: legfeljebb 19 karakteres sort kell megadni." << std::endl;
        return 1;
    }
    std::cout << "Masodik szoveg: ";
    if (!(std::cin >> masodik)) {
        std::cerr << "Hibas bemenet: legfeljebb 19 karakteres sort kell megadni." << std::endl;
        return 1;
    }
    String egyutt = elso + masodik;
    std::cout << "Egyutt: " << egyutt << std::endl;
    if (elso == masodik)
        std::cout << "A ket szoveg egyforma." << std::endl;
    else if (elso < masodik)
        std::cout << "Az elso van elobb." << std::endl;
    else
        std::cout << "A masodik van elobb." << std::endl;

    std::cin.get();
    return 0;
}
