#include "dialogue.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// 2005 = 7 * 256 + 13 * 16 + 5; the digit 13 is written as D. No line end.
const std::string kDriverOutput = "7D5";

TEST(IntStackDemo, WritesTheDigitsThenWaitsForEnter) {
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "", kDriverOutput));
}

TEST(IntStackDemo, EndOfInputEndsTheWait) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "", kDriverOutput));
}

}  // namespace
