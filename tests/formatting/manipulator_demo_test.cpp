// Checks a program that reads a whole number, echoes it and writes pi in three formats, and also
// the stream manipulators it is built from. The dialogue tests use DEMO_PROGRAM and compare its
// text with Output, while the manipulator tests include the source and apply tab, urit and format
// to string streams.
#define main manipulator_demo_main
#include "manipulator_demo.cpp"
#undef main

#include "console_runner.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// ---- The program's dialogue -------------------------------------------------------------

std::string Output(const std::string& number) {
    return "Osszeg:Az osszeg: \t" + number +
           "\n"
           "pi=\t   3.1415927\n"
           "pi=\t3.14159\n"
           "pi=3.1416\n";
}

TEST(ManipulatorDemo, EchoesTheSumAndWritesPiThreeWaysThenWaitsForEnter) {
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "25\n", Output("25")));
}

TEST(ManipulatorDemo, ExtraTextAfterTheNumberIsDiscarded) {
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "  -7 abc 12\n", Output("-7")))
        << "the rest of the line ended the final wait";
}

// After 25 come 200 letters and a newline; 128 of these 201 characters are discarded and 73 are
// left for the final read.
TEST(ManipulatorDemo, ALineLongerThan128EndsTheWaitAtOnce) {
    // urit discards 128 characters; the ones after them satisfy the final read.
    EXPECT_TRUE(console::EndsWithoutWaiting(DEMO_PROGRAM, "25" + std::string(200, 'x') + "\n",
                                            Output("25")));
}

TEST(ManipulatorDemo, NumberAtTheEndOfInputIsRead) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "25", Output("25")));
}

TEST(ManipulatorDemo, UnreadableNumberIsReported) {
    struct {
        const char* input;
        bool close;  // end of input comes before the number
    } cases[] = {
        {"abc\n", false},          {"x25\n", false}, {"99999999999\n", false},
        {"-99999999999\n", false}, {"", true},       {"\n \n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(console::escaped(c.input));
        EXPECT_TRUE(console::RefusesInput(DEMO_PROGRAM, c.input, c.close, "Osszeg:",
                                          "Hibas bemenet: egesz szamot kell megadni.\n"));
    }
}

// ---- The manipulators -------------------------------------------------------------------

TEST(Manipulators, TabWritesOneTab) {
    std::ostringstream os;
    os << 'a' << tab << tab << 'b';
    EXPECT_EQ(os.str(), "a\t\tb");
}

TEST(Manipulators, UritDiscardsTheRestOfTheLineUpTo128Characters) {
    std::istringstream short_line("12 rest of line\nnext");
    int n = 0;
    // The newline is discarded along with the rest of the line, so the next read starts at "next".
    short_line >> n >> urit;
    EXPECT_EQ(n, 12);
    std::string next;
    short_line >> next;
    EXPECT_EQ(next, "next");

    std::istringstream long_line(std::string(128, 'a') + "bc\n");
    long_line >> urit;
    EXPECT_EQ(long_line.get(), 'b');
}

TEST(Manipulators, FormatSetsWidthOnceAndPrecisionAndFixedForGood) {
    std::ostringstream os;
    // Starting from scientific shows that format replaces the notation already set on the stream.
    os.setf(std::ios::scientific, std::ios::floatfield);
    // Only 1.50 is padded to 8 characters, because a stream resets its width to 0 after each
    // number; precision and fixed stay.
    os << format(8, 2) << 1.5 << '|' << 2.25 << '|' << 10.0 / 3;
    EXPECT_EQ(os.str(), "    1.50|2.25|3.33");
    EXPECT_EQ(os.precision(), 2);
    EXPECT_EQ(os.flags() & std::ios::floatfield, std::ios::fixed);
}

TEST(Manipulators, FormatWidthDoesNotCutAWiderNumber) {
    std::ostringstream os;
    // With four decimals the number takes 8 characters, more than the width of 3.
    os << format(3, 4) << 123.0;
    EXPECT_EQ(os.str(), "123.0000");
}

}  // namespace
