// Shows the calendar-time functions of the C library on the current time: seconds since the
// epoch, local and Greenwich text forms, a normalised date, and strftime in a Hungarian locale.
#include <clocale>
#include <cstring>
#include <ctime>
#include <iostream>

// The Hungarian locale goes by different names on different platforms; the first one the
// platform accepts is used, and none accepted leaves the default locale.
const char* const MAGYAR_LOCALE[] = {"Hun", "hu_HU.UTF-8", "hu_HU.utf8", "hu_HU"};
const int N_MAGYAR_LOCALE = sizeof MAGYAR_LOCALE / sizeof MAGYAR_LOCALE[0];

const int PUFFER_MERET = 128;

int main() {
    struct tm karacsony = {};
    karacsony.tm_hour = 12;
    karacsony.tm_mday = 25;
    karacsony.tm_mon = 11;    // months count from 0
    karacsony.tm_year = 104;  // years count from 1900
    // -1: mktime finds out whether summer time applies, so that the date stays noon also
    // where December has summer time.
    karacsony.tm_isdst = -1;
    char puffer[PUFFER_MERET];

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

    // mktime fills in the day of the week and of the year.
    if (std::mktime(&karacsony) != -1) {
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
