#include "console_runner.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kTitleAndPrompt = "Osztalyozas\nAz elert pontszam     : ";
const std::string kGradeLabel = "A dolgozat osztalyzata: ";

TEST(GradeDemo, WritesTheGradeWithoutLineEndThenWaitsForEnter) {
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
        const std::string expected = kTitleAndPrompt + kGradeLabel + c.grade;
        console::Session s(DEMO_PROGRAM);
        s.send(c.score + "\n");
        EXPECT_TRUE(s.waiting());
        EXPECT_EQ(s.out(), expected);
        s.send("\n");
        auto r = s.finish();
        EXPECT_TRUE(r.exited) << r;
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.out, expected);
        EXPECT_EQ(r.err, "");
    }
}

TEST(GradeDemo, AsksForTheScoreBeforeReading) {
    console::Session s(DEMO_PROGRAM);
    EXPECT_TRUE(s.waiting());
    EXPECT_EQ(s.out(), kTitleAndPrompt);
}

TEST(GradeDemo, ScoreEndedByEndOfInputIsStillGraded) {
    auto r = console::run(DEMO_PROGRAM, "70");
    EXPECT_EQ(r.exit_code, 0) << r;
    EXPECT_EQ(r.out, kTitleAndPrompt + kGradeLabel + "jo");
}

TEST(GradeDemo, UnreadableScoreEndsAtOnceWithoutAGrade) {
    struct {
        std::string input;
        bool close_input;
    } const cases[] = {
        {"abc\n", false},         {"jo\n", false}, {"-\n", false}, {"2147483648\n", false},
        {"-2147483649\n", false}, {"", true},      {"\n\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(console::escaped(c.input));
        auto r = c.close_input ? console::run(DEMO_PROGRAM, c.input)
                               : console::run_open(DEMO_PROGRAM, c.input);
        EXPECT_TRUE(r.exited) << r;
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.out, kTitleAndPrompt);
        EXPECT_EQ(r.err, "Hibas bemenet: egesz szamot kell megadni.\n");
    }
}

}  // namespace
