/*
 * Runs a program that needs no input and compares its whole output, once waiting and once at end
 * of input.
 */
#include "dialogue.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// 2003 * 2004 / 2 = 2007006.
const std::string kOutput = "Az elso 2003 egesz szam osszege: 2007006\n";

TEST(CountUpSum, WritesItsLineThenWaitsForEnter) {
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "", kOutput));
}

TEST(CountUpSum, EndOfInputEndsTheWait) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "", kOutput));
}

}  // namespace
