// Shows a loop with an empty body: all the work of skipping the leading blanks of a title is
// done in the loop's condition and step.
#include <iostream>

int main() {
    const char* cim = "      A C++ programozasi nyelv";
    const char* p;

    // The zero test is redundant, since the zero is no blank; it is the habit of guarding every
    // walk along a string with its end, which a learner will meet often.
    for (p = cim; *p != '\0' && *p != ' '; ++p) {
    }
    std::cout << p << std::endl;

    std::cin.get();
    return 0;
}
