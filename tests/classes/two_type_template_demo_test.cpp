// Tests a max template whose two arguments may differ in type and whose result has the type of the
// first. The leading :: selects the program's own template rather than std::max.
#define main two_type_template_demo_main
#include "two_type_template_demo.cpp"
#undef main

#include "dialogue.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

namespace {

const std::string kOutput = "5\n5.6\nB\n";

TEST(TwoTypeTemplateDemo, WritesTheThreeMaximaThenWaitsForEnter) {
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "", kOutput));
}

TEST(TwoTypeTemplateDemo, EndOfInputEndsTheWait) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "", kOutput));
}

TEST(TwoTypeMax, ResultTakesTheFirstArgumentsType) {
    EXPECT_TRUE((std::is_same<decltype(::max('A', 66L)), char>::value));
    EXPECT_TRUE((std::is_same<decltype(::max(2.5, 7)), double>::value));
    // 66 is the larger value and comes back as a char, which is B in ASCII.
    EXPECT_EQ(::max('A', 66L), 'B');
    EXPECT_EQ(::max(2.5, 7), 7.0);
}

TEST(TwoTypeMax, ReturnsTheLargerOfTheTwo) {
    EXPECT_EQ(::max(5.6, 4), 5.6);
    EXPECT_EQ(::max('z', 66L), 'z');
    EXPECT_EQ(::max(-3.5, -4), -3.5);
    EXPECT_EQ(::max(7.0, 7), 7.0);
    EXPECT_EQ(::max(6.5, 7), 7.0);  // not 6.5 cut to 6 before the comparison
}

// Every ordering comparison with NaN is false, so the choice falls to the second argument.
TEST(TwoTypeMax, NotANumberFirstGivesTheSecond) {
    EXPECT_EQ(::max(std::numeric_limits<double>::quiet_NaN(), 3), 3.0);
}

}  // namespace
