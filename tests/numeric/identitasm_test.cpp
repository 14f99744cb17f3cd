#include "console_runner.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kOutput =
    "  Identitasmatrix:\n"
    "\t1\t0\t0\t0\t0\n"
    "\t0\t1\t0\t0\t0\n"
    "\t0\t0\t1\t0\t0\n"
    "\t0\t0\t0\t1\t0\n"
    "\t0\t0\t0\t0\t1\n";

TEST(Identitasm, PrintsTheIdentityMatrixThenWaits) {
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

TEST(Identitasm, EndOfInputEndsTheWait) {
    auto r = console::run(DEMO_PROGRAM);
    EXPECT_EQ(r.exit_code, 0) << r;
    EXPECT_EQ(r.out, kOutput);
}

}  // namespace
