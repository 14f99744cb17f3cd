#include "console_runner.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kTitleAndPrompt = "A viz halmazallapotanak vizsgalata\nHomerseklete   : ";
const std::string kStateLabel = "Halmazallapota : ";

TEST(WaterStateDemo, WritesTheStateWithoutLineEndThenWaitsForEnter) {
    struct {
        std::string temperature, state;
    } const cases[] = {
        {"-5", "jeg"},     {"0", "jeg"},       {"-0", "jeg"},      {"0.0", "jeg"},
        {"1e-300", "viz"}, {"0.0001", "viz"},  {"0.1", "viz"},     {"25", "viz"},
        {"99.9", "viz"},   {"99.9999", "viz"}, {"100", "goz"},     {"100.0", "goz"},
        {"1e2", "goz"},    {"120", "goz"},     {"-273.15", "jeg"}, {"1e300", "goz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.temperature);
        const std::string expected = kTitleAndPrompt + kStateLabel + c.state;
        console::Session s(DEMO_PROGRAM);
        s.send(c.temperature + "\n");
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

TEST(WaterStateDemo, AsksForTheTemperatureBeforeReading) {
    console::Session s(DEMO_PROGRAM);
    EXPECT_TRUE(s.waiting());
    EXPECT_EQ(s.out(), kTitleAndPrompt);
}

TEST(WaterStateDemo, TemperatureEndedByEndOfInputIsStillJudged) {
    auto r = console::run(DEMO_PROGRAM, "100");
    EXPECT_EQ(r.exit_code, 0) << r;
    EXPECT_EQ(r.out, kTitleAndPrompt + kStateLabel + "goz");
}

TEST(WaterStateDemo, UnreadableTemperatureEndsAtOnceWithoutAState) {
    struct {
        std::string input;
        bool close_input;
    } const cases[] = {
        {"meleg\n", false}, {"nan\n", false}, {"inf\n", false}, {"1e999\n", false},
        {".\n", false},     {"", true},       {"\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(console::escaped(c.input));
        auto r = c.close_input ? console::run(DEMO_PROGRAM, c.input)
                               : console::run_open(DEMO_PROGRAM, c.input);
        EXPECT_TRUE(r.exited) << r;
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.out, kTitleAndPrompt);
        EXPECT_EQ(r.err, "Hibas bemenet: szamot kell megadni.\n");
    }
}

}  // namespace
