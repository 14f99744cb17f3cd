// A Fraction class with operator overloading (+ - * / == < and <<),
// always kept in lowest terms; adds up the harmonic series 1/1..1/20.
#include <iostream>

// Supplies the divisor that reduces each fraction when it is built. The arithmetic operators
// compute a raw numerator and denominator and pass them to the constructor, which normalises them,
// so results come back reduced with the sign in the numerator. Equality, ordering and printing
// depend on that form.
long long gcd(long long a, long long b) {
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    while (b != 0) {
        long long t = a % b;
        a = b;
        b = t;
    }
    return a;
}

class Fraction {
    long long num, den;
    // Moves the sign first, then divides by the gcd: 3/-4 becomes -3/4, and -6/8 has gcd 2 and
    // also becomes -3/4. A zero numerator gives gcd(0, den) = den, so zero is stored as 0/1.
    void normalise() {
        if (den < 0) {
            num = -num;
            den = -den;
        }
        long long g = gcd(num, den);
        if (g > 1) {
            num /= g;
            den /= g;
        }
    }

public:
    Fraction(long long n = 0, long long d = 1) : num(n), den(d) { normalise(); }
    Fraction operator+(const Fraction& o) const {
        return Fraction(num * o.den + o.num * den, den * o.den);
    }
    Fraction operator-(const Fraction& o) const {
        return Fraction(num * o.den - o.num * den, den * o.den);
    }
    Fraction operator*(const Fraction& o) const { return Fraction(num * o.num, den * o.den); }
    Fraction operator/(const Fraction& o) const { return Fraction(num * o.den, den * o.num); }
    // Comparing the fields is enough because equal values have the same reduced form.
    bool operator==(const Fraction& o) const { return num == o.num && den == o.den; }
    // Cross-multiplying keeps the direction of the comparison only because denominators are
    // positive: 1/2 < 3/4 becomes 1 * 4 < 3 * 2.
    bool operator<(const Fraction& o) const { return num * o.den < o.num * den; }
    double value() const { return static_cast<double>(num) / static_cast<double>(den); }
    friend std::ostream& operator<<(std::ostream& out, const Fraction& f) {
        if (f.den == 1) return out << f.num;
        return out << f.num << "/" << f.den;
    }
};

int main() {
    Fraction a(1, 2), b(3, 4), c(-6, 8);
    std::cout << a << " + " << b << " = " << a + b << "\n";
    std::cout << a << " - " << b << " = " << a - b << "\n";
    std::cout << a << " * " << b << " = " << a * b << "\n";
    std::cout << a << " / " << b << " = " << a / b << "\n";
    std::cout << "c is stored as " << c << "\n";
    std::cout << "c == -3/4 ? " << (c == Fraction(3, -4) ? "yes" : "no") << "\n";
    std::cout << "a < b ? " << (a < b ? "yes" : "no") << ", b < a ? " << (b < a ? "yes" : "no")
              << "\n";
    Fraction harmonic;
    for (int k = 1; k <= 20; k++) {
        harmonic = harmonic + Fraction(1, k);
        if (k % 4 == 0) std::cout << "H(" << k << ") = " << harmonic << "\n";
    }
    std::cout << "H(20) as decimal: " << harmonic.value() << "\n";
    Fraction product(1);
    // Neighbouring factors cancel, as in 3/4 * 8/9 = 2/3, and the whole product comes to 11/20.
    for (int k = 2; k <= 10; k++) product = product * Fraction(k * k - 1, k * k);
    std::cout << "product of (1 - 1/k^2) for k=2..10: " << product << "\n";
    Fraction whole(10, 5);
    std::cout << "10/5 prints as " << whole << "\n";
    return 0;
}
