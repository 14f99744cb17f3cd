#define main two_type_template_demo_main
#include "two_type_template_demo.cpp"
#undef main

#include "console_runner.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

namespace {

const std::string kOutput = "5\n5.6\nB\n";

TEST(TwoTypeTemplateDemo, WritesTheThreeMaximaThenWaitsForEnter) {
    console::Session s(DEMO_PROGRAM);
    EXPECT_TRUE(s.waiting());
    EXPECT_EQ(s.out(), kOutput);
    s.send("\n");
    auto r = s.finish();
    EXPECT_TRUE(r.exited) << r;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, kOutput);
    EXPECT_EQ(r.err, "");
}

TEST(TwoTypeTemplateDemo, EndOfInputEndsTheWait) {
    auto r = console::run(DEMO_PROGRAM);
    EXPECT_EQ(r.exit_code, 0) << r;
    EXPECT_EQ(r.out, kOutput);
}

TEST(TwoTypeMax, ResultTakesTheFirstArgumentsType) {
    EXPECT_TRUE((std::is_same<decltype(::max('A', 66L)), char>::value));
    EXPECT_TRUE((std::is_same<decltype(::max(2.5, 7)), double>::value));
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

TEST(TwoTypeMax, NotANumberFirstGivesTheSecond) {
    EXPECT_EQ(::max(std::numeric_limits<double>::quiet_NaN(), 3), 3.0);
}

}  // namespace
