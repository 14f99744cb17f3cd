// Shows fixed-width character arrays, a table of words, the standard random generator and
// line-by-line keyboard input in a game: guess the secret word one letter at a time. The word
// is chosen by its number in the table, or at random.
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

int main() {
    // Before the first successful read betu must match no letter, so that end of input
    // costs a wrong guess every turn and the game ends lost.
    char betu = '\0';
    int tevedhet = N_TEVES_BETU;
    int talalt = 0;

    // The word by its number in the table, or a random one for 0.
    int sorszam = 0;
    std::cout << "Melyik szo legyen (1-" << N_SZAVAK << ", 0: veletlen)? ";
    if (!(std::cin >> sorszam) || sorszam < 0 || sorszam > N_SZAVAK) {
        std::cerr << "Hibas bemenet: 0 es " << N_SZAVAK << " kozotti egesz szamot kell megadni."
                  << std::endl;
        return 1;
    }
    std::cin.ignore(100, '\n');  // the rest of the line is no guess

    std::srand(static_cast<unsigned>(std::time(0)));
    int melyik = sorszam > 0 ? sorszam - 1 : std::rand() % N_SZAVAK;
    std::strcpy(szo, szavak[melyik]);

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
