// Shows fixed-width character arrays, a table of words, the standard random generator and
// line-by-line keyboard input in a game: guess the secret word one letter at a time. Another
// player may type the secret word; else it is chosen at random.
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>

const int N_SZAVAK = 12;
const int SZO_MAX_HOSSZ = 23;  // 22 letters at most, plus the terminating null
const int N_TEVES_BETU = 7;

char szavak[N_SZAVAK][SZO_MAX_HOSSZ] = {
    "tulterheles", "konstruktor",   "destruktor",     "szarmaztatas",
    "programozas", "prototipus",    "osztalypeldany", "sablonkonyvtar",
    "sokalakusag", "peldanyositas", "specializacio",  "egysegbezaras",
};

char szo[SZO_MAX_HOSSZ];     // the secret word of this game
char outstr[SZO_MAX_HOSSZ];  // what the player sees: a dot for every letter not yet found

// Reveals every hidden position of szo that holds c; returns how many it revealed.
int BetuEllenorzes(char c) {
    int talalat = 0;
    int hossz = static_cast<int>(std::strlen(szo));
    for (int i = 0; i < hossz; i++) {
        if (szo[i] == c && outstr[i] == '.') {
            outstr[i] = c;
            talalat++;
        }
    }
    return talalat;
}

// Whether every character of s is a small letter from a to z; the empty text is one too.
bool KisbetusSzo(const char* s) {
    for (int i = 0; s[i] != '\0'; i++) {
        if (s[i] < 'a' || s[i] > 'z') return false;
    }
    return true;
}

int main() {
    // Before the first successful read betu must match no letter, so that end of input
    // costs a wrong guess every turn and the game ends lost.
    char betu = '\0';
    int tevedhet = N_TEVES_BETU;
    int talalt = 0;

    // A secret word typed by another player, or a random one for an empty line.
    std::cout << "Titkos szo (ures sor: a gep valaszt): ";
    if (!std::cin.getline(szo, SZO_MAX_HOSSZ) || !KisbetusSzo(szo)) {
        std::cerr << "Hibas bemenet: legfeljebb " << SZO_MAX_HOSSZ - 1
                  << " kisbetubol allo szot kell megadni." << std::endl;
        return 1;
    }
    if (szo[0] == '\0') {
        std::srand(static_cast<unsigned>(std::time(0)));
        std::strcpy(szo, szavak[std::rand() % N_SZAVAK]);
    }

    int hossz = static_cast<int>(std::strlen(szo));
    for (int i = 0; i < hossz; i++) outstr[i] = '.';
    outstr[hossz] = '\0';

    do {
        std::cout << "\nTalad a titkos szot:\t\t\t" << outstr << "\n";
        std::cout << "Kerek egy betut! (" << tevedhet << "-szer tevedhetsz): ";
        // >> skips blanks and line ends and reads one character; ignore drops the rest of the
        // line, so only the first non-blank character of a line counts.
        std::cin >> betu;
        std::cin.ignore(100, '\n');

        int uj = BetuEllenorzes(betu);
        if (uj > 0) {
            talalt += uj;
        } else {
            tevedhet--;
        }
    } while (talalt < hossz && tevedhet > 0);

    if (talalt == hossz) {
        std::cout << "\nKITALALTAD! ";
    } else {
        std::cout << "\nSIKERTELEN! ";
    }
    std::cout << "A keresett szo: \t\t" << szo << std::endl;

    std::cin.get();
    return 0;
}
