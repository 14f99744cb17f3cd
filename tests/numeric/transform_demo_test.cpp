#include "console_runner.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Every value is followed by a tab, the last one too.
const std::string kOutput = "26\t28\t30\t34\t35\t\n";

TEST(TransformDemo, WritesTheSumsThenWaits) {
    console::Session s(DEMO_PROGRAM);
    EXPECT_TRUE(s.waiting());
    EXPECT_EQ(s.out(), kOutput);
    s.send("\n");
    auto r = s.finish();
    EXPECT_TRUE(r.exited) << r;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, kOutput);
    EXPECT_EQ(r.err, "");
}

TEST(TransformDemo, EndOfInputEndsTheWait) {
    auto r = console::run(DEMO_PROGRAM);
    EXPECT_EQ(r.exit_code, 0) << r;
    EXPECT_EQ(r.out, kOutput);
}

}  // namespace
