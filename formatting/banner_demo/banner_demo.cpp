// Shows a loop with an empty body: all the work of skipping the leading blanks of a title is
// done in the loop's condition and step.
#include <iostream>

int main() {
    const char* cim = "      A C++ programozasi nyelv";
    const char* p;

    for (p = cim; *p != '\0' && *p == ' '; ++p) {
    }
    std::cout << p << std::endl;

    std::cin.get();
    return 0;
}
