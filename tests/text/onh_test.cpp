#include "console_runner.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kPrompt = "Kerem a szoveget:\n";

std::string statistics(int a, int e, int i, int o, int u) {
    return "Onhangzo-statisztika:\n   a,A: " + std::to_string(a) +
           "\n   e,E: " + std::to_string(e) + "\n   i,I: " + std::to_string(i) +
           "\n   o,O: " + std::to_string(o) + "\n   u,U: " + std::to_string(u) + "\n";
}

TEST(Onh, CountsTheVowelsOfTheLine) {
    const struct {
        std::string typed;
        int a, e, i, o, u;
    } cases[] = {
        {"Kerem a szoveget", 1, 4, 0, 1, 0},
        {"Az Alma Piros, Ugye?", 3, 1, 1, 1, 1},
        {"AEIOU aeiou xyz", 2, 2, 2, 2, 2},
        {"", 0, 0, 0, 0, 0},
        // Y and accented letters (here UTF-8 a, e, o with accents) are not counted.
        {"Yy \xc3\xa1\xc3\xa9\xc5\x91 \xe1\xe9", 0, 0, 0, 0, 0},
        {std::string(79, 'u'), 0, 0, 0, 0, 79},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(console::escaped(c.typed));
        // The line, then the two keystrokes of the closing wait.
        EXPECT_TRUE(console::EndsWithoutWaiting(DEMO_PROGRAM, c.typed + "\n" + "\n\n",
                                                kPrompt + statistics(c.a, c.e, c.i, c.o, c.u)));
    }
}

TEST(Onh, WaitsForTwoMoreEnters) {
    console::Session s(DEMO_PROGRAM);
    s.send("Kerem a szoveget\n");
    ASSERT_TRUE(s.waiting());
    EXPECT_EQ(s.out(), kPrompt + statistics(1, 4, 0, 1, 0));
    s.send("\n");
    ASSERT_TRUE(s.waiting()) << "the first Enter ends only the ignore";
    s.send("\n");
    auto r = s.finish();
    EXPECT_TRUE(r.exited) << r;
    EXPECT_EQ(r.exit_code, 0);
}

// A line typed at the closing wait is discarded by the ignore only up to 100 characters: 99 and
// their Enter fill it and the get still waits; 100 fill it alone and the get takes their Enter.
TEST(Onh, ALineTypedAtTheWaitIsDiscardedUpTo100Characters) {
    const std::string line = "Kerem a szoveget\n";
    const std::string out = kPrompt + statistics(1, 4, 0, 1, 0);
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, line + std::string(99, 'x') + "\n", out));
    EXPECT_TRUE(console::EndsWithoutWaiting(DEMO_PROGRAM, line + std::string(100, 'x') + "\n", out,
                                            console::milliseconds(3000)));
}

TEST(Onh, LongerLineCountsItsFirst79CharactersAndEndsAtOnce) {
    EXPECT_TRUE(console::EndsWithoutWaiting(DEMO_PROGRAM, std::string(79, 'a') + "eio\n",
                                            kPrompt + statistics(79, 0, 0, 0, 0),
                                            console::milliseconds(3000)));
}

TEST(Onh, LineWithoutLineEndIsCounted) {
    EXPECT_TRUE(
        console::EndsAtEndOfInput(DEMO_PROGRAM, "Alma", kPrompt + statistics(2, 0, 0, 0, 0)));
}

TEST(Onh, NoLineAtAllIsBadInput) {
    EXPECT_TRUE(console::RefusesInput(DEMO_PROGRAM, "", /*close_input=*/true, kPrompt,
                                      "Hibas bemenet: egy sor szoveget kell megadni.\n"));
}

}  // namespace
