// Shows a library kept in a namespace of its own, with a helper that an anonymous
// namespace hides from every other source.
#include "lib.h"

#include <iostream>

namespace {

// Only this source can call csere: the anonymous namespace gives it internal linkage.
void csere(int& a, int& b) {
    int tmp = a;
    a = b;
    b = tmp;
}

}  // namespace

namespace lib {

// Exchange sort: every later element is compared with position i and swapped in at once
// when the pair is out of the requested order.
void rendez(int* t, int n, bool novekvo) {
    for (int i = 0; i < n - 1; i++) {
        for (int j = i + 1; j < n; j++) {
            if ((t[j] < t[i]) == novekvo) csere(t[j], t[i]);
        }
    }
}

void kiir(int const* t, int n) {
    for (int i = 0; i < n; i++) std::cout << t[i] << '\t';
    std::cout << std::endl;
}

}  // namespace lib
