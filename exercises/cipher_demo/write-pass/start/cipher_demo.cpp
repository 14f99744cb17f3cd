// Shows an exclusive-or cipher whose second pass restores the text, walking a std::string by
// index and then in place.
#include <iostream>
#include <string>

// The key of this toy cipher. Its top bit is set, so a 7-bit character never encrypts to
// zero; and 0xF7 is never a byte of UTF-8 text, so typed UTF-8 never encrypts to zero either.
const int KULCS = 0xF7;

int main() {
    std::string szoveg;

    std::cout << "Kerek egy szoveget   : ";
    if (!std::getline(std::cin, szoveg)) {
        std::cerr << "Hibas bemenet: egy sor szoveget kell megadni." << std::endl;
        return 1;
    }

    // By index: at the string's length the element access yields the terminating zero.
    // TODO: titkosítsd a szöveg minden karakterét: kizáró vagy a KULCS-csal, index szerint
    std::cout << "A titkositott szoveg : " << szoveg << std::endl;

    // Through the characters themselves, in place, until the terminating zero.
    for (char* p = &szoveg[0]; *p != '\0'; ++p) {
        *p = static_cast<char>(*p ^ KULCS);
    }
    std::cout << "Az eredeti szoveg : " << szoveg << std::endl;

    std::cin.get();
    return 0;
}
