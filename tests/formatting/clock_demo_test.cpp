#include "console_runner.h"

#include <gtest/gtest.h>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

const std::string kSecondsLabel = "1970.01.01. ota eltelt:\t";
const std::string kLocalLabel = "UNIX ido es datum:\t";
const std::string kGreenwichLabel = "A Greenwich-i ido:\t";
const std::string kTimeLabel = "Az ido:\t\t\t";
const std::string kChristmas = "Karacsony\t\tSat Dec 25 12:00:00 2004";

const char* const kAbbrevMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kEnglishMonths[] = {"January",   "February", "March",    "April",
                                      "May",       "June",     "July",     "August",
                                      "September", "October",  "November", "December"};
const char* const kHungarianMonths[] = {"január",     "február", "március",  "április",
                                        "május",      "június",  "július",   "augusztus",
                                        "szeptember", "október", "november", "december"};
// Windows names them in the code page of its "Hun" locale, 1250 (octal escapes), not UTF-8.
const char* const kHungarianMonths1250[] = {"janu\341r",  "febru\341r", "m\341rcius", "\341prilis",
                                            "m\341jus",   "j\372nius",  "j\372lius",  "augusztus",
                                            "szeptember", "okt\363ber", "november",   "december"};
const char* const kHungarianDays1250[] = {"vas\341rnap",        "h\351tf\365", "kedd",   "szerda",
                                          "cs\374t\366rt\366k", "p\351ntek",   "szombat"};
const char* const kAbbrevDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kEnglishDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                    "Thursday", "Friday", "Saturday"};
const char* const kHungarianDays[] = {"vasárnap",  "hétfő",  "kedd",   "szerda",
                                      "csütörtök", "péntek", "szombat"};

// Sets an environment variable for the program under test and the test itself, and puts
// back the old value at the end of the scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
            had_ = true;
        }
        setenv(name, value, 1);
        tzset();
    }
    ~ScopedEnv() {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
        tzset();
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

std::vector<std::string> Lines(const std::string& out) {
    std::vector<std::string> lines;
    std::string::size_type from = 0, nl;
    while ((nl = out.find('\n', from)) != std::string::npos) {
        lines.push_back(out.substr(from, nl - from));
        from = nl + 1;
    }
    if (from < out.size()) lines.push_back(out.substr(from));
    return lines;
}

// The standard text form of a time, without its line feed, as the programs' platform writes it:
// Windows' C runtime writes a day of the month below 10 with a leading zero ("Jan 05") where the
// C library here writes a blank ("Jan  5"); the layout is the same.
std::string Strip(const char* text) {
    std::string form = std::string(text).substr(0, 24);
    if (console::windows_programs() && form[8] == ' ') form[8] = '0';
    return form;
}

int IndexOf(const char* const* names, int count, const std::string& name) {
    for (int i = 0; i < count; ++i) {
        if (name == names[i]) return i;
    }
    return -1;
}

// The date line that "Ma %Y. %B %d. %A van." gives for the moment of a ctime text
// ("Www Mmm dd hh:mm:ss yyyy"), with the given month and day names.
std::string DateLine(const std::string& ctime_text, const char* const* months,
                     const char* const* days) {
    int month = IndexOf(kAbbrevMonths, 12, ctime_text.substr(4, 3));
    int day = IndexOf(kAbbrevDays, 7, ctime_text.substr(0, 3));
    if (month < 0 || day < 0) return "unreadable ctime text: " + ctime_text;
    std::string mday = ctime_text.substr(8, 2);
    if (mday[0] == ' ') mday[0] = '0';
    return "Ma " + ctime_text.substr(20, 4) + ". " + months[month] + " " + mday + ". " + days[day] +
           " van.";
}

bool MachineHasHungarianLocale() {
    bool found = false;
    for (const char* name : {"Hun", "hu_HU.UTF-8", "hu_HU.utf8", "hu_HU"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            found = true;
            break;
        }
    }
    std::setlocale(LC_ALL, "C");
    return found;
}

// The program writes 16 lines. In the in-page build, wasi-libc's strftime does not know %#c: the
// program then prints an empty text in place of the formatted line, whose own line end goes too.
const std::size_t kLines = console::wasi_programs() ? 15 : 16;

// The in-page build has no time zone (WASI gives it none): its local time is universal time.
std::string LocalText(time_t seconds) {
    return Strip(console::wasi_programs() ? std::asctime(std::gmtime(&seconds))
                                          : std::ctime(&seconds));
}

console::Result RunIn(const char* tz) {
    ScopedEnv zone("TZ", tz);
    return console::run(DEMO_PROGRAM);
}

TEST(ClockDemo, PrintsSixteenLinesThenWaitsForEnter) {
    // Every test sets its zone: line 9 must not depend on the machine's own.
    ScopedEnv zone("TZ", "UTC0");
    console::Session s(DEMO_PROGRAM);
    EXPECT_TRUE(s.waiting());
    s.send("\n");
    auto r = s.finish();
    ASSERT_TRUE(r.exited) << r;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");

    ASSERT_EQ(r.out.back(), '\n') << r;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), kLines) << r;
    for (std::size_t i = 1; i < kLines; i += 2) {
        EXPECT_EQ(lines[i], "") << "line " << i + 1 << "\n" << r;
    }

    struct {
        int line;
        std::string prefix;
        std::string::size_type length;  // 0: any
    } layout[] = {
        {0, kSecondsLabel, 0},
        {2, kLocalLabel, kLocalLabel.size() + 24},
        {4, kGreenwichLabel, kGreenwichLabel.size() + 24},
        {6, kTimeLabel, kTimeLabel.size() + 8},
        {8, kChristmas, kChristmas.size()},
        {10, "Ma ", 0},
        {12, "Ma ", 0},
    };
    for (const auto& l : layout) {
        EXPECT_EQ(lines[l.line].compare(0, l.prefix.size(), l.prefix), 0)
            << "line " << l.line + 1 << ": " << console::escaped(lines[l.line]);
        if (l.length != 0) {
            EXPECT_EQ(lines[l.line].size(), l.length) << "line " << l.line + 1;
        }
    }
    EXPECT_EQ(lines[0].substr(lines[0].size() - 10), " masodperc");
    EXPECT_EQ(lines[10].substr(lines[10].size() - 5), " van.");
    EXPECT_EQ(lines[12].substr(lines[12].size() - 5), " van.");
    if (console::wasi_programs()) {
        EXPECT_EQ(lines[14], "");
    } else {
        EXPECT_NE(lines[14].find(" || "), std::string::npos) << console::escaped(lines[14]);
    }
}

TEST(ClockDemo, TellsTheCurrentTimeInEveryForm) {
    // A zone away from Greenwich, so that the local and the universal forms differ.
    ScopedEnv zone("TZ", "JST-9");
    time_t before = std::time(nullptr);
    auto r = console::run(DEMO_PROGRAM);
    time_t after = std::time(nullptr);
    ASSERT_EQ(r.exit_code, 0) << r;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), kLines) << r;

    std::string digits = lines[0].substr(kSecondsLabel.size());
    digits = digits.substr(0, digits.size() - 10);
    ASSERT_FALSE(digits.empty());
    ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << digits;
    time_t seconds = static_cast<time_t>(std::stoll(digits));
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);

    EXPECT_EQ(lines[2], kLocalLabel + LocalText(seconds));
    EXPECT_EQ(lines[4], kGreenwichLabel + Strip(std::asctime(std::gmtime(&seconds))));
    if (!console::wasi_programs()) {
        EXPECT_NE(lines[2].substr(kLocalLabel.size()), lines[4].substr(kGreenwichLabel.size()));
    }
    // The time of day is the one inside the local text form.
    EXPECT_EQ(lines[6], kTimeLabel + lines[2].substr(kLocalLabel.size() + 11, 8));
}

void ExpectChristmasAtNoon(const char* tz) {
    auto r = RunIn(tz);
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), kLines) << "TZ=" << tz << "\n" << r;
    EXPECT_EQ(lines[7], "") << "TZ=" << tz;
    EXPECT_EQ(lines[8], kChristmas) << "TZ=" << tz;
    EXPECT_EQ(lines[9], "") << "TZ=" << tz;
}

// Whether the zone in TZ has summer time at noon on 25 December 2004, by this process's own
// C library.
bool SummerTimeAtChristmas() {
    std::tm t = {};
    t.tm_hour = 12;
    t.tm_mday = 25;
    t.tm_mon = 11;
    t.tm_year = 104;
    t.tm_isdst = -1;
    return std::mktime(&t) != -1 && t.tm_isdst > 0;
}

TEST(ClockDemo, ChristmasIsTheSameInEveryFixedZone) {
    for (const char* tz : {"UTC0", "JST-9", "EST5"}) ExpectChristmasAtNoon(tz);
}

TEST(ClockDemo, ChristmasIsNoonInZonesWithSummerTime) {
    // The Windows C library takes only a zone's names and offset from TZ and gives any zone
    // with summer time the United States' rules, so these zones cannot be set there.
    if (console::windows_programs()) GTEST_SKIP() << "TZ cannot give these rules on Windows";
    // The WebAssembly programs take the time zone from Node.js, which reads TZ as a zone name
    // only: these rules would leave them in UTC, and the test would prove nothing.
    if (console::web_programs()) GTEST_SKIP() << "TZ cannot give these rules under Node.js";
    if (console::wasi_programs()) GTEST_SKIP() << "the in-page build has no time zone";
    // The rules of Budapest (summer time, but not in December) and of Sydney (summer time in
    // December), written out so that no zone database is needed.
    struct {
        const char* tz;
        bool summer_at_christmas;
    } zones[] = {
        {"CET-1CEST,M3.5.0,M10.5.0/3", false},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", true},
    };
    for (const auto& z : zones) {
        {
            ScopedEnv zone("TZ", z.tz);
            // Else the zone was not taken as meant, and the run below would prove nothing.
            ASSERT_EQ(SummerTimeAtChristmas(), z.summer_at_christmas) << "TZ=" << z.tz;
        }
        ExpectChristmasAtNoon(z.tz);
    }
}

TEST(ClockDemo, TodayInTheDefaultLocaleHasEnglishNames) {
    auto r = RunIn("UTC0");
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), kLines) << r;
    std::string now = lines[2].substr(kLocalLabel.size());
    EXPECT_EQ(lines[10], DateLine(now, kEnglishMonths, kEnglishDays));
}

TEST(ClockDemo, WithoutAHungarianLocaleKeepsTheDefaultOne) {
    if (console::windows_programs()) GTEST_SKIP() << "Windows always knows the locale \"Hun\"";
    // An empty locale path: no named locale can be found, as on a machine without them.
    ScopedEnv no_locales("LOCPATH", "/nonexistent");
    auto r = RunIn("UTC0");
    ASSERT_EQ(r.exit_code, 0) << r;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), kLines) << r;
    EXPECT_EQ(lines[12], lines[10]);
    if (console::wasi_programs()) {
        EXPECT_EQ(lines[14], "");
        return;
    }
    // %c of the default locale is the standard text form; Emscripten's C library writes its day
    // of the month below 10 with a leading zero (Jan 04), as %d would, where the C standard and
    // the C library here have a blank.
    std::string now = lines[2].substr(kLocalLabel.size());
    if (console::web_programs() && now[8] == ' ') now[8] = '0';
    std::string::size_type bar = lines[14].find(" || ");
    ASSERT_NE(bar, std::string::npos) << console::escaped(lines[14]);
    EXPECT_GT(bar, 0u);
    EXPECT_EQ(lines[14].substr(bar + 4), now);
}

TEST(ClockDemo, TodayInHungarianHasHungarianNames) {
    if (!console::windows_programs() && !console::web_programs() && !console::wasi_programs() &&
        !MachineHasHungarianLocale()) {
        GTEST_SKIP() << "No Hungarian locale on this machine; generate one with "
                        "`localedef -i hu_HU -f UTF-8 hu_HU.UTF-8` (as root).";
    }
    auto r = RunIn("UTC0");
    ASSERT_EQ(r.exit_code, 0) << r;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), kLines) << r;
    std::string now = lines[2].substr(kLocalLabel.size());
    EXPECT_EQ(lines[10], DateLine(now, kEnglishMonths, kEnglishDays));
    if (console::windows_programs()) {
        EXPECT_EQ(lines[12], DateLine(now, kHungarianMonths1250, kHungarianDays1250));
    } else if (console::web_programs() || console::wasi_programs()) {
        // WebAssembly's C libraries accept any locale name but hold only the English names.
        EXPECT_EQ(lines[12], DateLine(now, kEnglishMonths, kEnglishDays));
    } else {
        EXPECT_EQ(lines[12], DateLine(now, kHungarianMonths, kHungarianDays));
    }
}

}  // namespace
