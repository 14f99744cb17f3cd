#include "calc_cases.h"
#include "console_runner.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(CalcIfDemo, WritesTheExpressionAndResultThenWaitsForEnter) {
    for (const auto& c : calc_cases::expressions()) {
        SCOPED_TRACE(c.typed);
        console::Session s(DEMO_PROGRAM);
        s.send(c.typed + "\n");
        EXPECT_TRUE(s.waiting());
        EXPECT_EQ(s.out(), ":" + c.written);
        s.send("\n");
        auto r = s.finish();
        EXPECT_TRUE(r.exited) << r;
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.out, ":" + c.written);
        EXPECT_EQ(r.err, "");
    }
}

TEST(CalcIfDemo, PromptIsASingleColonBeforeAnyInput) {
    console::Session s(DEMO_PROGRAM);
    EXPECT_TRUE(s.waiting());
    EXPECT_EQ(s.out(), ":");
}

TEST(CalcIfDemo, OtherOperatorIsAnErrorAfterTheWait) {
    for (const auto& typed : calc_cases::wrong_operators()) {
        SCOPED_TRACE(typed);
        console::Session s(DEMO_PROGRAM);
        s.send(typed + "\n");
        EXPECT_TRUE(s.waiting());
        EXPECT_EQ(s.err(), "Hibas muvelet!\n");
        s.send("\n");
        auto r = s.finish();
        EXPECT_TRUE(r.exited) << r;
        EXPECT_EQ(r.exit_code, 255);  // -1
        EXPECT_EQ(r.out, ":");
        EXPECT_EQ(r.err, "Hibas muvelet!\n");
    }
}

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

TEST(CalcIfDemo, ExpressionEndedByEndOfInputIsStillComputed) {
    auto r = console::run(DEMO_PROGRAM, "3+4");
    EXPECT_EQ(r.exit_code, 0) << r;
    EXPECT_EQ(r.out, ":3+4=7\n");
    EXPECT_EQ(r.err, "");
}

TEST(CalcIfDemo, UnreadableOperandEndsAtOnceWithoutAResult) {
    for (const auto& c : calc_cases::unreadable()) {
        SCOPED_TRACE(console::escaped(c.input));
        auto r = c.close_input ? console::run(DEMO_PROGRAM, c.input)
                               : console::run_open(DEMO_PROGRAM, c.input);
        EXPECT_TRUE(r.exited) << r;
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.out, ":");
        EXPECT_EQ(r.err, calc_cases::kBadInputMessage);
    }
}

}  // namespace
