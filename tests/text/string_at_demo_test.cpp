#include "console_runner.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kOutput = "Sabetira 4. karaktere: t\nt\n";

TEST(StringAtDemo, ShowsTheCharacterAtIndex4ThenWaitsForEnter) {
    console::Session s(DEMO_PROGRAM);
    ASSERT_TRUE(s.waiting());
    EXPECT_EQ(s.out(), kOutput);
    s.send("\n");
    auto r = s.finish();
    EXPECT_TRUE(r.exited) << r;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, kOutput);
    EXPECT_EQ(r.err, "");
}

TEST(StringAtDemo, EndOfInputEndsTheWait) {
    auto r = console::run(DEMO_PROGRAM);
    EXPECT_EQ(r.exit_code, 0) << r;
    EXPECT_EQ(r.out, kOutput);
}

}  // namespace
