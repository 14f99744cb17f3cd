// Shows a loop whose test stands before its body (while): the integers from 1 up to 2003 are
// added up with a separate counter, and the limit itself never changes.
#include <iostream>

int main() {
    // TODO: add össze while ciklussal az egész számokat 1-től 2003-ig, és írd ki az összeget
    return 0;
}
