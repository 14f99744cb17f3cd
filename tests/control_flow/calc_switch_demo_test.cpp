#include "calc_cases.h"
#include "console_runner.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <string>

namespace {

INSTANTIATE_TEST_SUITE_P(CalcSwitchDemo, Calculator, ::testing::Values(Calc{DEMO_PROGRAM}));

// Only one character is read after the expression, so with more typed on the line the final
// read takes the next character at once: no wait, on either path.
TEST(CalcSwitchDemo, ExtraTextOnTheLineEndsWithoutWaiting) {
    struct {
        std::string typed, out, err;
        int exit_code;
    } const cases[] = {
        {"3+4 abc\n", ":3+4=7\n", "", 0},
        {"3%4 abc\n", ":", "Hibas muvelet!\n", 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto r = console::run_open(DEMO_PROGRAM, c.typed);
        EXPECT_TRUE(r.exited) << r;
        EXPECT_EQ(r.exit_code, c.exit_code);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

// One character of extra text is still taken by the read right after the expression.
TEST(CalcSwitchDemo, OneBlankAfterTheExpressionStillWaits) {
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "3+4 ", ":3+4=7\n"));
}

}  // namespace
