// Shows the calendar-time functions of the C library on the current time: seconds since the
// epoch, local and Greenwich text forms, a normalised date, and strftime in a Hungarian locale.
// Given a year, it shows only the day of the week of that year's Christmas.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>

// The Hungarian locale goes by different names on different platforms; the first one the
// platform accepts is used, and none accepted leaves the default locale.
const char* const MAGYAR_LOCALE[] = {"Hun", "hu_HU.UTF-8", "hu_HU.utf8", "hu_HU"};
const int N_MAGYAR_LOCALE = sizeof MAGYAR_LOCALE / sizeof MAGYAR_LOCALE[0];

const int PUFFER_MERET = 128;

// Years whose Christmas every platform's time_t holds, 32-bit ones too.
const int ELSO_EV = 1970;
const int UTOLSO_EV = 2037;

// Noon on Christmas Day of the year, normalised by mktime, which fills in the day of the week
// and of the year; false where mktime cannot represent it.
bool karacsony_dele(int ev, struct tm& nap) {
    nap = {};
    nap.tm_hour = 12;
    nap.tm_mday = 25;
    nap.tm_mon = 11;          // months count from 0
    nap.tm_year = ev - 1900;  // years count from 1900
    // -1: mktime finds out whether summer time applies, so that the date stays noon also
    // where December has summer time.
    nap.tm_isdst = -1;
    return std::mktime(&nap) != -1;
}

int main() {
    struct tm karacsony;
    char puffer[PUFFER_MERET];

    std::cout << "Melyik ev karacsonya (Enter: ma)? ";
    // An empty line (or no input at all) keeps the current time; anything else must be a year.
    if (std::cin.peek() != '\n' && std::cin.peek() != EOF) {
        int ev;
        if (!(std::cin >> ev) || ev < ELSO_EV || ev > UTOLSO_EV) {
            std::cerr << "Hibas bemenet: " << ELSO_EV << " es " << UTOLSO_EV
                      << " kozotti evet kell megadni." << std::endl;
            return 1;
        }
        std::cin.get();  // the line end after the number
        if (karacsony_dele(ev, karacsony)) {
            std::cout << "Karacsony\t\t" << std::asctime(&karacsony);
        }
        std::cin.get();
        return 0;
    }
    std::cin.get();  // the empty line

    time_t most;
    std::time(&most);
    std::cout << "1970.01.01. ota eltelt:\t" << static_cast<long>(most) << " masodperc"
              << std::endl;

    std::cout << "\nUNIX ido es datum:\t" << std::ctime(&most) << std::endl;

    struct tm* greenwich = std::gmtime(&most);
    std::cout << "A Greenwich-i ido:\t" << std::asctime(greenwich) << std::endl;

    // asctime has a fixed layout: the time of day is always at offset 11, eight characters.
    struct tm* helyi = std::localtime(&most);
    std::strcpy(puffer, std::asctime(helyi) + 11);
    puffer[8] = '\0';
    std::cout << "Az ido:\t\t\t" << puffer << std::endl;

    if (karacsony_dele(2004, karacsony)) {
        std::cout << "\nKaracsony\t\t" << std::asctime(&karacsony) << std::endl;
    }

    // strftime returns 0 where the text does not fit or the C library does not know the
    // format (wasi-libc does not know %#c); the buffer is then undefined, so nothing is shown.
    helyi = std::localtime(&most);
    if (std::strftime(puffer, PUFFER_MERET, "Ma %Y. %B %d. %A van.\n", helyi) == 0) {
        puffer[0] = '\0';
    }
    std::cout << puffer << std::endl;

    for (int i = 0; i < N_MAGYAR_LOCALE; ++i) {
        if (std::setlocale(LC_ALL, MAGYAR_LOCALE[i]) != nullptr) break;
    }

    // Same breakdown as before: only the month and day names change.
    if (std::strftime(puffer, PUFFER_MERET, "Ma %Y. %B %d. %A van.\n", helyi) == 0) {
        puffer[0] = '\0';
    }
    std::cout << puffer << std::endl;

    // %#c is the long date form on Windows; glibc reads # as a case flag, which GCC warns about.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
    if (std::strftime(puffer, PUFFER_MERET, "%#c || %c\n", helyi) == 0) {
        puffer[0] = '\0';
    }
#pragma GCC diagnostic pop
    std::cout << puffer << std::endl;

    std::cin.get();
    return 0;
}
