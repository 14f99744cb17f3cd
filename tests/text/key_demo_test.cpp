/*
 * Checks the single-character program: which code gets a response, and how many reads remain
 * before it ends.
 */
#include "console_runner.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kPrompt = "Kerek egy karaktert: ";

TEST(KeyDemo, OnlyTheEscapeCodeRingsTheBell) {
    const struct {
        std::string typed;
        std::string written;
    } cases[] = {
        {"\x1b", "\aEsc\n"}, {"e", ""},    {"E", ""},
        {"[", ""},           {"\x9b", ""},  // 27 + 128: not the escape code
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(console::escaped(c.typed));
        EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, c.typed + "\n", kPrompt + c.written));
    }
}

// The program reads one character and then two more. Here the first read takes the Enter itself,
// so both closing reads are still open; a character typed before Enter would leave just one.
TEST(KeyDemo, EnterAloneWaitsForTwoMoreKeystrokes) {
    console::Session s(DEMO_PROGRAM);
    s.send("\n");
    ASSERT_TRUE(console::Waits(s, kPrompt));
    s.send("\n");
    ASSERT_TRUE(console::Waits(s, kPrompt));
    EXPECT_TRUE(console::EnterEndsIt(s));
}

TEST(KeyDemo, EndOfInputEndsAtOnce) {
    for (const char* typed : {"", "\x1b"}) {
        SCOPED_TRACE(console::escaped(typed));
        EXPECT_TRUE(
            console::EndsAtEndOfInput(DEMO_PROGRAM, typed, kPrompt + (*typed ? "\aEsc\n" : "")));
    }
}

}  // namespace
