#include "console_runner.h"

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
    console::Session s(DEMO_PROGRAM);
    EXPECT_TRUE(s.waiting());
    EXPECT_EQ(s.out(), kTriangle);
    s.send("\n");
    auto r = s.finish();
    EXPECT_TRUE(r.exited) << r;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, kTriangle);
    EXPECT_EQ(r.err, "");
}

TEST(DigitTriangle, EndOfInputEndsTheWait) {
    auto r = console::run(DEMO_PROGRAM);
    EXPECT_EQ(r.exit_code, 0) << r;
    EXPECT_EQ(r.out, kTriangle);
}

}  // namespace
