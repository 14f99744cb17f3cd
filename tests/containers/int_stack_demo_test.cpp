#include "console_runner.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// 2005 = 7 * 256 + 13 * 16 + 5; the digit 13 is written as D. No line end.
const std::string kDriverOutput = "7D5";

TEST(IntStackDemo, WritesTheDigitsThenWaitsForEnter) {
    console::Session s(DEMO_PROGRAM);
    EXPECT_TRUE(s.waiting());
    EXPECT_EQ(s.out(), kDriverOutput);
    s.send("\n");
    auto r = s.finish();
    EXPECT_TRUE(r.exited) << r;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, kDriverOutput);
    EXPECT_EQ(r.err, "");
}

TEST(IntStackDemo, EndOfInputEndsTheWait) {
    auto r = console::run(DEMO_PROGRAM);
    EXPECT_TRUE(r.exited) << r;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, kDriverOutput);
    EXPECT_EQ(r.err, "");
}

}  // namespace
