/*
 * Checks a program that prints ten rows, where the row for digit d holds d+1 copies of it, and
 * then waits for Enter or the end of input; both tests expect the same text.
 */
#include "dialogue.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kTriangle =
    "\n"
    "  0\n"
    "  1  1\n"
    "  2  2  2\n"
    "  3  3  3  3\n"
    "  4  4  4  4  4\n"
    "  5  5  5  5  5  5\n"
    "  6  6  6  6  6  6  6\n"
    "  7  7  7  7  7  7  7  7\n"
    "  8  8  8  8  8  8  8  8  8\n"
    "  9  9  9  9  9  9  9  9  9  9\n";

TEST(DigitTriangle, WritesTenRowsBelowAnEmptyLineThenWaitsForEnter) {
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "", kTriangle));
}

TEST(DigitTriangle, EndOfInputEndsTheWait) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "", kTriangle));
}

}  // namespace
