#include "console_runner.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string kPrompt = "Gyokvonas\n A szam  : ";

std::string answer(const std::string& root) {
    return kPrompt + " A gyoke : " + root + "\n";
}

struct Case {
    const char* typed;
    const char* root;
};

class GyokRoot : public ::testing::TestWithParam<Case> {};

// Names each case after the typed number in the test list.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.typed;
}

TEST_P(GyokRoot, WritesTheApproximation) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, std::string(GetParam().typed) + "\n\n",
                                          answer(GetParam().root)));
}

// Up to 0.0002 half the number is already within 0.0001 of the previous value 0, so no step is
// taken and half the number is written. The largest double takes the most steps (517).
INSTANTIATE_TEST_SUITE_P(
    Numbers, GyokRoot,
    ::testing::Values(Case{"0", "0"}, Case{"1", "1"}, Case{"2", "1.41421"}, Case{"3", "1.73205"},
                      Case{"9", "3"}, Case{"10", "3.16228"}, Case{"0.25", "0.5"}, Case{"100", "10"},
                      Case{"12345", "111.108"}, Case{"1000000", "1000"}, Case{"0.0002", "0.0001"},
                      Case{"0.0003", "0.0173205"}, Case{"1.7976931348623157e308", "1.34078e+154"}));

TEST(Gyok, WaitsForEnterAfterTheRoot) {
    console::Session s(DEMO_PROGRAM);
    EXPECT_TRUE(console::Waits(s, kPrompt));
    s.send("2\n");
    EXPECT_TRUE(console::Waits(s, answer("1.41421")));
    EXPECT_TRUE(console::EnterEndsIt(s));
}

TEST(Gyok, CharactersAfterTheNumberTakeBothReads) {
    // Letters that no number can hold, so that every standard library stops the number at them.
    EXPECT_TRUE(console::EndsWithoutWaiting(DEMO_PROGRAM, "2yz", answer("1.41421")));
}

TEST(Gyok, NumberFollowedByEndOfInputIsRead) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "9", answer("3")));
}

TEST(Gyok, NegativeNumberIsRefused) {
    for (const char* typed : {"-4\n", "-0.0001\n", "-1e300\n"}) {
        EXPECT_TRUE(console::RefusesInput(DEMO_PROGRAM, typed, /*close_input=*/false, kPrompt,
                                          "Hiba: negativ szamnak nincs valos negyzetgyoke.\n"))
            << console::escaped(typed);
    }
}

const char* kBadInput = "Hibas bemenet: szamot kell megadni.\n";

TEST(Gyok, InputThatIsNotANumberIsRefusedWithoutWaiting) {
    std::vector<std::string> typed = {"abc\n", "1e999\n", "-1e999\n"};
    // libc++ 22, the in-page build's, refuses "nan" and "inf" as libstdc++ does.
    if (console::libcxx_programs() && !console::wasi_programs()) {
        // libc++ takes the letters of "nan" and "inf" into the number's text and reads them as
        // strtod does; Heron's step then yields not-a-number, from infinity as inf/inf (x86: -nan).
        EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "nan\n", answer("nan")));
        EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "inf\n", answer("-nan")));
    } else {
        typed.insert(typed.end(), {"nan\n", "inf\n"});
    }
    for (const auto& t : typed) {
        EXPECT_TRUE(
            console::RefusesInput(DEMO_PROGRAM, t, /*close_input=*/false, kPrompt, kBadInput))
            << console::escaped(t);
    }
}

TEST(Gyok, EndOfInputBeforeTheNumberIsRefused) {
    for (const char* typed : {"", "\n", "  \n\n"}) {
        EXPECT_TRUE(
            console::RefusesInput(DEMO_PROGRAM, typed, /*close_input=*/true, kPrompt, kBadInput))
            << console::escaped(typed);
    }
}

}  // namespace
