/*
 * Checks the program that turns a typed score into a grade word. Readable scores go through
 * WaitsForEnter or EndsAtEndOfInput, with the expected text joined from title, prompt, label and
 * grade. Unreadable ones go through RefusesInput, which gets only the title and prompt plus the
 * error line, so a stray label would differ from it.
 */
#include "console_runner.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kTitleAndPrompt = "Osztalyozas\nAz elert pontszam     : ";
const std::string kGradeLabel = "A dolgozat osztalyzata: ";

TEST(GradeDemo, WritesTheGradeWithoutLineEndThenWaitsForEnter) {
    // Both sides of each limit are tried: 39/40, 54/55, 69/70 and 84/85. Zero has a word of its
    // own, also when typed as -0, while negative scores are graded like 1.
    struct {
        std::string score, grade;
    } const cases[] = {
        {"0", "Sikertelen"},
        {"1", "elegtelen"},
        {"39", "elegtelen"},
        {"40", "elegseges"},
        {"54", "elegseges"},
        {"55", "kozepes"},
        {"69", "kozepes"},
        {"70", "jo"},
        {"84", "jo"},
        {"85", "jeles"},
        {"100", "jeles"},
        {"-5", "elegtelen"},
        {"-0", "Sikertelen"},
        {"+39", "elegtelen"},
        {"  54", "elegseges"},
        {"1000", "jeles"},
        {"2147483647", "jeles"},
        {"-2147483648", "elegtelen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, c.score + "\n",
                                           kTitleAndPrompt + kGradeLabel + c.grade));
    }
}

TEST(GradeDemo, AsksForTheScoreBeforeReading) {
    EXPECT_TRUE(console::WaitsForInput(DEMO_PROGRAM, "", kTitleAndPrompt));
}

TEST(GradeDemo, ScoreEndedByEndOfInputIsStillGraded) {
    EXPECT_TRUE(
        console::EndsAtEndOfInput(DEMO_PROGRAM, "70", kTitleAndPrompt + kGradeLabel + "jo"));
}

TEST(GradeDemo, UnreadableScoreEndsAtOnceWithoutAGrade) {
    // 2147483648 and -2147483649 lie just outside a 32-bit int. Blank lines are skipped as white
    // space, so they need the end of input to make the read fail.
    struct {
        std::string input;
        bool close_input;
    } const cases[] = {
        {"abc\n", false},         {"jo\n", false}, {"-\n", false}, {"2147483648\n", false},
        {"-2147483649\n", false}, {"", true},      {"\n\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(console::escaped(c.input));
        EXPECT_TRUE(console::RefusesInput(DEMO_PROGRAM, c.input, c.close_input, kTitleAndPrompt,
                                          "Hibas bemenet: egesz szamot kell megadni.\n"));
    }
}

}  // namespace
