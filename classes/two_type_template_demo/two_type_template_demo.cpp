// Shows a function template with two independent type parameters, whose result takes the type
// of the first argument, beside the standard library's single-type max.
#include <algorithm>
#include <iostream>

template <typename T1, typename T2>
T1 max(T1 x, T2 y) {
    // x > y compares after the usual arithmetic conversions; the result is always a T1.
    return x > y ? x : static_cast<T1>(y);
}

int main() {
    std::cout << std::max(5, 4) << std::endl;  // the standard one: both arguments int
    std::cout << max(5.6, 4) << std::endl;     // max<double, int>
    std::cout << max('A', 66L) << std::endl;   // max<char, long>: 66 comes back as 'B'

    std::cin.get();
    return 0;
}
