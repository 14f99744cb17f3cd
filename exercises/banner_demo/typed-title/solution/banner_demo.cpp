// Shows a loop with an empty body: all the work of skipping the leading blanks of a typed-in
// title is done in the loop's condition and step.
#include <iostream>
#include <string>

int main() {
    std::string sor;

    std::cout << "Cim: ";
    if (!std::getline(std::cin, sor)) {
        std::cerr << "Hibas bemenet: egy sort kell megadni." << std::endl;
        return 1;
    }
    const char* cim = sor.c_str();
    const char* p;

    // The zero test is redundant, since the zero is no blank; it is the habit of guarding every
    // walk along a string with its end, which a learner will meet often.
    for (p = cim; *p != '\0' && *p == ' '; ++p) {
    }
    // Only blanks, or nothing at all: the walk stopped at the terminating zero.
    if (*p == '\0') {
        std::cout << "(ures cim)" << std::endl;
    } else {
        std::cout << p << std::endl;
    }

    std::cin.get();
    return 0;
}
