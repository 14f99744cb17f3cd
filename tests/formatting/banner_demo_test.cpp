#include "console_runner.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kTitle = "A C++ programozasi nyelv\n";

TEST(BannerDemo, WritesTheTitleWithoutItsLeadingBlanksThenWaitsForEnter) {
    console::Session s(DEMO_PROGRAM);
    EXPECT_TRUE(s.waiting());
    EXPECT_EQ(s.out(), kTitle);
    s.send("\n");
    auto r = s.finish();
    EXPECT_TRUE(r.exited) << r;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, kTitle);
    EXPECT_EQ(r.err, "");
}

TEST(BannerDemo, EndOfInputEndsTheWait) {
    auto r = console::run(DEMO_PROGRAM);
    EXPECT_EQ(r.exit_code, 0) << r;
    EXPECT_EQ(r.out, kTitle);
}

}  // namespace
