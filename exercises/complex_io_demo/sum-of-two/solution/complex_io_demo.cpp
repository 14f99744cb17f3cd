// Shows stream operators of a class of its own: a complex number is read from the keyboard as
// one line in the form a+bi and written back in the same form.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>

// One typed line: at most 255 characters and the terminating null.
const int SOR_HOSSZ = 256;

class cplx {
public:
    // The parameters are not named re and im, so that they do not hide the fields.
    cplx(double valos, double kepzetes) : re(valos), im(kepzetes) {}

    friend std::istream& operator>>(std::istream& be, cplx& z);
    friend std::ostream& operator<<(std::ostream& ki, const cplx& z);
    friend cplx operator+(const cplx& z, const cplx& w);

private:
    double re;
    double im;
};

std::istream& operator>>(std::istream& be, cplx& z) {
    char sor[SOR_HOSSZ] = "";
    be.getline(sor, SOR_HOSSZ);
    if (be.fail() && be.gcount() == SOR_HOSSZ - 1) {
        // The line did not fit. A number cut off at the buffer's end would be a wrong number,
        // so the whole line is dropped up to its end and counts as a line without two numbers.
        // The rest must not stay in the stream for the next read.
        be.clear();
        be.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        sor[0] = '\0';
    }
    // The second number carries its own sign, so "3-4i" gives 3 and -4; the letter i is
    // matched but not needed. Infinity, not-a-number and a number beyond the range of double
    // count as no number.
    if (std::sscanf(sor, "%lf%lfi", &z.re, &z.im) != 2 || !std::isfinite(z.re) ||
        !std::isfinite(z.im)) {
        z = cplx(0, 0);
    }
    return be;
}

std::ostream& operator<<(std::ostream& ki, const cplx& z) {
    ki << z.re << (z.im < 0 ? '-' : '+') << std::abs(z.im) << 'i';
    return ki;
}

// The sum: re added to re and im to im.
cplx operator+(const cplx& z, const cplx& w) {
    return cplx(z.re + w.re, z.im + w.im);
}

int main() {
    cplx z(0, 0);
    std::cout << "Kerek egy komlex szamot: ";
    std::cin >> z;
    std::cout << "A komplex szam: " << z << std::endl;

    cplx w(0, 0);
    std::cout << "Kerek egy masik komplex szamot: ";
    std::cin >> w;
    std::cout << "A ket szam osszege: " << z + w << std::endl;
    std::cin.get();  // the line end was read with the number: this waits for one more Enter
    return 0;
}
