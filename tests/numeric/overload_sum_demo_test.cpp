// Tests the summing demo twice over: through the console helpers, which compare its whole output,
// and by calling its sumall overloads directly. The source is included with main renamed, so its
// functions are in reach without a second main in the test program.
#define main overload_sum_demo_main
#include "overload_sum_demo.cpp"
#undef main

#include "dialogue.h"

#include <gtest/gtest.h>
#include <string>
#include <type_traits>

namespace {

// ---- The program's dialogue -------------------------------------------------------------

// Begins with an empty line; no line end after the last value.
const std::string kOutput = "\nAz int tomb elemosszege: 33\nA double tomb elemosszege: 17";

TEST(OverloadSumDemo, ShowsBothSumsWhileItWaits) {
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "", kOutput));
}

TEST(OverloadSumDemo, EndOfInputEndsTheWait) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "", kOutput));
}

// ---- sumall -----------------------------------------------------------------------------

TEST(Sumall, NoElementsGiveZero) {
    // Non-zero variables, so a sum that read an element despite the zero count would show 5 or
    // 5.5.
    int i = 5;
    double d = 5.5;
    EXPECT_EQ(sumall(&i, 0), 0);
    EXPECT_EQ(sumall(&d, 0), 0.0);
}

TEST(Sumall, TheDoubleArrayReachesTheDoubleOverload) {
    double dt[] = {1.2, 2.3, 3.4, 4.5, 5.6};
    static_assert(std::is_same<decltype(sumall(dt, 5)), double>::value, "double overload");
    EXPECT_DOUBLE_EQ(sumall(dt, 5), 17.0);  // truncated to integers the values give 15
    EXPECT_DOUBLE_EQ(sumall(dt, 4), 11.4);
}

TEST(Sumall, AddsEveryIntElement) {
    int it[] = {1, 1, 2, 3, 5, 8, 13};
    EXPECT_EQ(sumall(it, 7), 33);
    EXPECT_EQ(sumall(it, 3), 4);
    // Negative values have to cancel: -4 + 10 - 6 = 0.
    int mixed[] = {-4, 10, -6};
    EXPECT_EQ(sumall(mixed, 3), 0);
}

}  // namespace
