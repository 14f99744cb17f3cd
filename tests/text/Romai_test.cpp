#include "console_runner.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <iomanip>
#include <sstream>
#include <string>

namespace {

const std::string kTitle = "A romai szamok (1..2000):\n";
const std::string kPause = "Tovabb barmely billentyuvel ...\n";

// A conversion of the test's own, driven by a table, to check the program's chain of steps.
std::string roman(int n) {
    static const struct {
        int value;
        const char* letters;
    } kSymbols[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                    {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                    {5, "V"},    {4, "IV"},   {1, "I"}};
    std::string text;
    for (const auto& s : kSymbols) {
        while (n >= s.value) {
            text += s.letters;
            n -= s.value;
        }
    }
    return text;
}

// The lines from `first` up to `last`, with the pause lines after 40 and 100.
std::string table(int first, int last) {
    std::ostringstream os;
    for (int n = 1; n <= 2000; n += n < 20 ? 1 : n < 100 ? 10 : 100) {
        if (n < first || n > last) continue;
        os << std::setw(4) << n << " : " << roman(n) << "\n";
        if (n == 40 || n == 100) os << kPause;
    }
    return os.str();
}

const std::string kWholeTable = kTitle + table(1, 2000);

TEST(Romai, TheTableHas47LinesAndTwoPauses) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "", kWholeTable));

    // The output is exactly the table: the title, 47 lines and the two pause lines.
    size_t lines = 0;
    for (char c : kWholeTable) lines += c == '\n';
    EXPECT_EQ(lines, 1u + 47u + 2u);
}

TEST(Romai, SampleLinesAsTheyStand) {
    auto r = console::run(DEMO_PROGRAM);
    for (const char* line :
         {"   1 : I\n", "   4 : IV\n", "   9 : IX\n", "  14 : XIV\n", "  19 : XIX\n",
          "  20 : XX\n  30 : XXX\n", "  90 : XC\n", " 400 : CD\n", " 900 : CM\n",
          "1000 : M\n1100 : MC\n", "1400 : MCD\n", "1900 : MCM\n",
          "  40 : XL\nTovabb barmely billentyuvel ...\n  50 : L\n",
          " 100 : C\nTovabb barmely billentyuvel ...\n 200 : CC\n"}) {
        EXPECT_NE(r.out.find(line), std::string::npos) << "missing: " << console::escaped(line);
    }
    EXPECT_EQ(r.out.substr(r.out.size() - 10), "2000 : MM\n");
    EXPECT_EQ(r.out.find("2100"), std::string::npos);
}

TEST(Romai, PausesAfter40And100ThenWaitsAtTheEnd) {
    console::Session s(DEMO_PROGRAM);
    ASSERT_TRUE(s.waiting());
    EXPECT_EQ(s.out(), kTitle + table(1, 40));
    s.send("\n");
    ASSERT_TRUE(s.waiting());
    EXPECT_EQ(s.out(), kTitle + table(1, 100));
    s.send("\n");
    ASSERT_TRUE(console::Waits(s, kWholeTable));
    EXPECT_TRUE(console::EnterEndsIt(s));
}

// Each wait takes one character; characters typed ahead satisfy the waits that follow.
TEST(Romai, ReadsExactlyThreeCharacters) {
    EXPECT_TRUE(console::WaitsForInput(DEMO_PROGRAM, "xy", kWholeTable))
        << "two characters must leave the final wait open";
    EXPECT_TRUE(console::EndsWithoutWaiting(DEMO_PROGRAM, "xyz", kWholeTable));
}

}  // namespace
