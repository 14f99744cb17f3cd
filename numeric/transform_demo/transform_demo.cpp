// Shows standard algorithms with a function object from a standard adaptor: std::transform
// adds 23 to every element in place, and std::copy writes the array through a stream iterator.
#include <algorithm>
#include <functional>
#include <iostream>
#include <iterator>

int main() {
    double tomb[5] = {3, 5, 7, 11, 12};

    // std::bind2nd is gone from C++17; today one writes [](double x) { return x + 23; }.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    std::transform(tomb, tomb + 5, tomb, std::bind2nd(std::plus<double>(), 23));
#pragma GCC diagnostic pop

    std::copy(tomb, tomb + 5, std::ostream_iterator<double>(std::cout, "\t"));
    std::cout << std::endl;

    std::cin.get();
    return 0;
}
