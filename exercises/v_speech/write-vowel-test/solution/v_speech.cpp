// Shows copying between char arrays: a sentence turned into V speech, in capitals, every vowel
// as vowel-V-vowel.
#include <cctype>
#include <cstring>
#include <iostream>

const int SOR_MERET = 128;
// Every input character becomes at most three characters (a vowel, V, the vowel again).
const int EREDMENY_MERET = 3 * (SOR_MERET - 1) + 1;

bool onhangzo(char c) {
    static const char s[] = "AEIOU";
    for (int i = 0; s[i] != '\0'; ++i) {
        if (c == s[i]) return true;
    }
    return false;
}

int main() {
    char sor[SOR_MERET];
    char eredmeny[EREDMENY_MERET];

    std::cout << "Kerek egy mondatot ekezetek nelkul!" << std::endl;
    std::cin.get(sor, SOR_MERET);
    // An empty line leaves the stream failed and the result empty; end of input before any
    // character is an error.
    if (std::cin.eof() && std::cin.gcount() == 0) {
        std::cerr << "Hibas bemenet: egy sor szoveget kell megadni." << std::endl;
        return 1;
    }

    int j = -1;  // the last character written to the result
    for (std::size_t i = 0; i < std::strlen(sor); ++i) {
        // toupper takes the code as an unsigned char value; 8-bit characters stay as they are.
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(sor[i])));
        eredmeny[++j] = c;
        if (onhangzo(c)) {
            eredmeny[++j] = 'V';
            eredmeny[++j] = c;
        }
    }
    eredmeny[++j] = '\0';

    std::cout << eredmeny << std::endl;

    std::cin.ignore(100, '\n');  // the line end that get left in the input
    std::cin.get();
    return 0;
}
