// Shows a switch over the upper-cased characters of a line that counts the vowels
// A, E, I, O and U.
#include <cctype>
#include <cstring>
#include <iostream>

int main() {
    char sor[80];

    std::cout << "Kerem a szoveget:" << std::endl;
    std::cin.getline(sor, 80);
    if (std::cin.eof() && std::cin.gcount() == 0) {
        std::cerr << "Hibas bemenet: egy sor szoveget kell megadni." << std::endl;
        return 1;
    }

    int hossz = static_cast<int>(std::strlen(sor));
    int a_db = 0, e_db = 0, i_db = 0, o_db = 0, u_db = 0;
    int massal_db = 0;

    for (int k = 0; k < hossz; ++k) {
        // toupper takes the code as an unsigned char value; 8-bit characters stay as they are.
        switch (std::toupper(static_cast<unsigned char>(sor[k]))) {
            case 'A':
                ++a_db;
                break;
            case 'E':
                ++e_db;
                break;
            case 'I':
                ++i_db;
                break;
            case 'O':
                ++o_db;
                break;
            case 'U':
                ++u_db;
                break;
            default:
                // Any other letter is a consonant; digits, signs and 8-bit characters are not.
                if (std::isalpha(static_cast<unsigned char>(sor[k]))) ++massal_db;
                break;
        }
    }

    std::cout << "Onhangzo-statisztika:" << std::endl;
    std::cout << "   a,A: " << a_db << std::endl;
    std::cout << "   e,E: " << e_db << std::endl;
    std::cout << "   i,I: " << i_db << std::endl;
    std::cout << "   o,O: " << o_db << std::endl;
    std::cout << "   u,U: " << u_db << std::endl;
    std::cout << "Massalhangzok: " << massal_db << std::endl;

    // getline has taken the line end already, so this waits for one more line.
    std::cin.ignore(100, '\n');
    std::cin.get();
    return 0;
}
