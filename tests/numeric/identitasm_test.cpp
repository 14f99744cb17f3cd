/*
 * Checks the exact text the program prints, a five by five matrix, and that both Enter and end of
 * input let it finish.
 */
#include "dialogue.h"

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
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "", kOutput));
}

TEST(Identitasm, EndOfInputEndsTheWait) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "", kOutput));
}

}  // namespace
