/*
 * Runs the digit-reversing program and compares its prompt, result, error text and way of ending.
 * The program walks the number's decimal text from the back, so the cases centre on zeros, the
 * sign and the limits of int.
 */
#include "console_runner.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kPrompt = "\nSzam (max. 5 jegyu): ";

TEST(DigitReverse, WritesTheDigitsBackwardsThenWaits) {
    // Zeros are dropped until some other character has been written, so 1200 gives 21 while 10203
    // keeps its inner zeros. A lone 0 therefore writes nothing.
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
        EXPECT_TRUE(
            console::WaitsForEnter(DEMO_PROGRAM, std::string(c.typed) + "\n", kPrompt + c.written));
    }
}

TEST(DigitReverse, MoreThanFiveDigitsEndsAtOnceWithoutOutput) {
    // Both values fit an int, so they are read successfully; the test against 99999 then returns
    // before the closing read.
    for (const char* typed : {"100000\n", "2147483647\n"}) {
        SCOPED_TRACE(typed);
        EXPECT_TRUE(
            console::EndsWithoutWaiting(DEMO_PROGRAM, typed, kPrompt, console::milliseconds(3000)));
    }
}

TEST(DigitReverse, NumberWithoutLineEndIsRead) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "120", kPrompt + "21"));
}

TEST(DigitReverse, UnreadableNumberIsBadInput) {
    const std::string message = "Hibas bemenet: egesz szamot kell megadni.\n";
    for (const char* typed : {"abc\n", "x12\n", "2147483648\n", "-2147483649\n", "\n", ""}) {
        SCOPED_TRACE(console::escaped(typed));
        EXPECT_TRUE(
            console::RefusesInput(DEMO_PROGRAM, typed, /*close_input=*/true, kPrompt, message));
    }
    // No wait after the message, even with the keyboard still open.
    EXPECT_TRUE(console::RefusesInput(DEMO_PROGRAM, "abc\n", /*close_input=*/false, kPrompt,
                                      message, console::milliseconds(3000)));
}

}  // namespace
