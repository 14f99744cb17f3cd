/*
 * Runs a program without input and expects its one title line to start at the first letter, with
 * no blanks before it.
 */
#include "dialogue.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kTitle = "A C++ programozasi nyelv\n";

TEST(BannerDemo, WritesTheTitleWithoutItsLeadingBlanksThenWaitsForEnter) {
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "", kTitle));
}

TEST(BannerDemo, EndOfInputEndsTheWait) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "", kTitle));
}

}  // namespace
