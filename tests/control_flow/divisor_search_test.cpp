/*
 * Expects the same single output line whether the program is left waiting for Enter or its input
 * ends.
 */
#include "dialogue.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kOutput = "1968\n";

TEST(DivisorSearch, WritesItsLineThenWaitsForEnter) {
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "", kOutput));
}

TEST(DivisorSearch, EndOfInputEndsTheWait) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "", kOutput));
}

}  // namespace
