#include "dialogue.h"

#include <gtest/gtest.h>
#include <climits>
#include <string>

#define main checked_array_demo_main
#include "checked_array_demo.cpp"
#undef main

namespace {

// ---- The program's dialogue -------------------------------------------------------------

// The bare text, with no prefix, can only come from the character-string handler.
const std::string kDriverOutput = "Indexhiba\n";

TEST(CheckedArrayDemo, CharacterStringHandlerReportsThenWaitsForEnter) {
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "", kDriverOutput));
}

TEST(CheckedArrayDemo, EndOfInputEndsTheWait) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "", kDriverOutput));
}

// ---- DTomb ------------------------------------------------------------------------------

// The text that indexing threw as a const char*, or "" when it gave a reference. Anything
// thrown of another type leaves the test and fails it.
std::string thrown_by(DTomb& t, int i) {
    try {
        (void)t[i];
    } catch (const char* uzenet) {
        return uzenet;
    }
    return "";
}

TEST(DTomb, IndexOutOfRangeThrowsIndexhiba) {
    DTomb t(12);
    for (int i : {-1, 12, 13, INT_MIN, INT_MAX}) {
        EXPECT_THROW(t[i], const char*) << "index " << i;
        EXPECT_EQ(thrown_by(t, i), "Indexhiba") << "index " << i;
    }
    for (int i : {0, 11}) EXPECT_EQ(thrown_by(t, i), "") << "index " << i;
}

TEST(DTomb, FreshElementsReadZeroAndWritesAreKept) {
    DTomb t(12);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(t[i], 0) << "index " << i;
    t[0] = 23;
    t[11] = -7;
    int& elem = t[5];
    elem = 42;
    EXPECT_EQ(t[0], 23);
    EXPECT_EQ(t[11], -7);
    EXPECT_EQ(t[5], 42);
    EXPECT_ANY_THROW(t[-1] = 99);  // a failed access changes nothing
    EXPECT_EQ(t[0], 23);
    EXPECT_EQ(t[11], -7);
}

TEST(DTomb, EmptyOrNegativeSizeHasNoValidIndex) {
    DTomb ures(0);
    DTomb negativ(-5);
    for (int i : {-1, 0, 1}) {
        EXPECT_EQ(thrown_by(ures, i), "Indexhiba") << "index " << i;
        EXPECT_EQ(thrown_by(negativ, i), "Indexhiba") << "index " << i;
    }
    DTomb egy(1);
    EXPECT_EQ(egy[0], 0);
    EXPECT_EQ(thrown_by(egy, 1), "Indexhiba");
}

}  // namespace
