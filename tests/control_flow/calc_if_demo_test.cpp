#include "calc_cases.h"
#include "console_runner.h"

#include <gtest/gtest.h>
#include <string>

namespace {

INSTANTIATE_TEST_SUITE_P(CalcIfDemo, Calculator, ::testing::Values(Calc{DEMO_PROGRAM}));

// The rest of the line is discarded, so a new Enter is still needed, on both paths.
TEST(CalcIfDemo, ExtraTextOnTheLineIsDiscardedAndTheWaitRemains) {
    struct {
        std::string typed, out, err;
    } const cases[] = {
        {"3+4 abc\n", ":3+4=7\n", ""},
        {"3%4 abc\n", ":", "Hibas muvelet!\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        console::Session s(DEMO_PROGRAM);
        s.send(c.typed);
        EXPECT_TRUE(s.waiting());
        s.send("\n");
        auto r = s.finish();
        EXPECT_TRUE(r.exited) << r;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

}  // namespace
