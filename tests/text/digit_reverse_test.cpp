#include "console_runner.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kPrompt = "\nSzam (max. 5 jegyu): ";

TEST(DigitReverse, WritesTheDigitsBackwardsThenWaits) {
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {
        {"12345", "54321"},
        {"99999", "99999"},
        {"1200", "21"},
        {"10203", "30201"},
        {"7", "7"},
        {"-120", "21-"},
        {"-1000", "1-"},
        {"0", ""},
        {"-2147483648", "8463847412-"},  // the longest text an int has
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        console::Session s(DEMO_PROGRAM);
        s.send(std::string(c.typed) + "\n");
        ASSERT_TRUE(s.waiting());
        EXPECT_EQ(s.out(), kPrompt + c.written);
        s.send("\n");
        auto r = s.finish();
        EXPECT_TRUE(r.exited) << r;
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.err, "");
    }
}

TEST(DigitReverse, MoreThanFiveDigitsEndsAtOnceWithoutOutput) {
    for (const char* typed : {"100000\n", "2147483647\n"}) {
        SCOPED_TRACE(typed);
        auto r = console::run_open(DEMO_PROGRAM, typed, console::milliseconds(3000));
        EXPECT_TRUE(r.exited) << r;
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.out, kPrompt);
        EXPECT_EQ(r.err, "");
    }
}

TEST(DigitReverse, NumberWithoutLineEndIsRead) {
    auto r = console::run(DEMO_PROGRAM, "120");
    EXPECT_EQ(r.exit_code, 0) << r;
    EXPECT_EQ(r.out, kPrompt + "21");
}

TEST(DigitReverse, UnreadableNumberIsBadInput) {
    for (const char* typed : {"abc\n", "x12\n", "2147483648\n", "-2147483649\n", "\n", ""}) {
        SCOPED_TRACE(console::escaped(typed));
        auto r = console::run(DEMO_PROGRAM, typed);
        EXPECT_TRUE(r.exited) << r;
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.out, kPrompt);
        EXPECT_EQ(r.err, "Hibas bemenet: egesz szamot kell megadni.\n");
    }
    // No wait after the message, even with the keyboard still open.
    auto r = console::run_open(DEMO_PROGRAM, "abc\n", console::milliseconds(3000));
    EXPECT_TRUE(r.exited) << r;
    EXPECT_EQ(r.exit_code, 1);
}

}  // namespace
