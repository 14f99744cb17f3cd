#define main manipulator_demo_main
#include "manipulator_demo.cpp"
#undef main

#include "console_runner.h"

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
    console::Session s(DEMO_PROGRAM);
    s.send("25\n");
    EXPECT_TRUE(s.waiting());
    EXPECT_EQ(s.out(), Output("25"));
    s.send("\n");
    auto r = s.finish();
    EXPECT_TRUE(r.exited) << r;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, Output("25"));
    EXPECT_EQ(r.err, "");
}

TEST(ManipulatorDemo, ExtraTextAfterTheNumberIsDiscarded) {
    console::Session s(DEMO_PROGRAM);
    s.send("  -7 abc 12\n");
    EXPECT_TRUE(s.waiting()) << "the rest of the line ended the final wait";
    s.send("\n");
    auto r = s.finish();
    EXPECT_EQ(r.exit_code, 0) << r;
    EXPECT_EQ(r.out, Output("-7"));
}

TEST(ManipulatorDemo, ALineLongerThan128EndsTheWaitAtOnce) {
    // urit discards 128 characters; the ones after them satisfy the final read.
    auto r = console::run_open(DEMO_PROGRAM, "25" + std::string(200, 'x') + "\n");
    EXPECT_FALSE(r.timed_out) << r;
    EXPECT_EQ(r.exit_code, 0) << r;
    EXPECT_EQ(r.out, Output("25"));
}

TEST(ManipulatorDemo, NumberAtTheEndOfInputIsRead) {
    auto r = console::run(DEMO_PROGRAM, "25");
    EXPECT_EQ(r.exit_code, 0) << r;
    EXPECT_EQ(r.out, Output("25"));
    EXPECT_EQ(r.err, "");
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
        auto r = c.close ? console::run(DEMO_PROGRAM, c.input)
                         : console::run_open(DEMO_PROGRAM, c.input);
        std::string what = console::escaped(c.input);
        EXPECT_TRUE(r.exited) << what << "\n" << r;
        EXPECT_EQ(r.exit_code, 1) << what;
        EXPECT_EQ(r.out, "Osszeg:") << what;
        EXPECT_EQ(r.err, "Hibas bemenet: egesz szamot kell megadni.\n") << what;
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
    os.setf(std::ios::scientific, std::ios::floatfield);
    os << format(8, 2) << 1.5 << '|' << 2.25 << '|' << 10.0 / 3;
    EXPECT_EQ(os.str(), "    1.50|2.25|3.33");
    EXPECT_EQ(os.precision(), 2);
    EXPECT_EQ(os.flags() & std::ios::floatfield, std::ios::fixed);
}

TEST(Manipulators, FormatWidthDoesNotCutAWiderNumber) {
    std::ostringstream os;
    os << format(3, 4) << 123.0;
    EXPECT_EQ(os.str(), "123.0000");
}

}  // namespace
