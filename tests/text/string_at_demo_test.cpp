/*
 * Checks that the program writes the indexed character twice without any input, then ends on Enter
 * or end of input.
 */
#include "dialogue.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kOutput = "Sabetira 4. karaktere: t\nt\n";

TEST(StringAtDemo, ShowsTheCharacterAtIndex4ThenWaitsForEnter) {
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "", kOutput));
}

TEST(StringAtDemo, EndOfInputEndsTheWait) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "", kOutput));
}

}  // namespace
