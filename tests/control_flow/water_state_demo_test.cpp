/*
 * Checks the program that names the state of water at a typed temperature. The expected text is
 * joined from the title and prompt, the label and the state word. Text that is no number must give
 * the error line and no label. Whether "nan" and "inf" count as numbers depends on the C++ library
 * behind the program, so those two are tested one way or the other at run time.
 */
#include "console_runner.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string kTitleAndPrompt = "A viz halmazallapotanak vizsgalata\nHomerseklete   : ";
const std::string kStateLabel = "Halmazallapota : ";

TEST(WaterStateDemo, WritesTheStateWithoutLineEndThenWaitsForEnter) {
    // The limits themselves belong to the outer states: 0 is still ice and 100 is already steam.
    // 1e-300 is above 0 and so must give water, which also shows that the value is not rounded
    // before it is compared.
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
        EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, c.temperature + "\n",
                                           kTitleAndPrompt + kStateLabel + c.state));
    }
}

TEST(WaterStateDemo, AsksForTheTemperatureBeforeReading) {
    EXPECT_TRUE(console::WaitsForInput(DEMO_PROGRAM, "", kTitleAndPrompt));
}

TEST(WaterStateDemo, TemperatureEndedByEndOfInputIsStillJudged) {
    EXPECT_TRUE(
        console::EndsAtEndOfInput(DEMO_PROGRAM, "100", kTitleAndPrompt + kStateLabel + "goz"));
}

TEST(WaterStateDemo, UnreadableTemperatureEndsAtOnceWithoutAState) {
    // Has a name, unlike the table above, so that it can be the element type of a vector that
    // grows below.
    struct Case {
        std::string input;
        bool close_input;
    };
    // 1e999 is beyond the range of double, so it is refused like text that is no number.
    std::vector<Case> cases = {
        {"meleg\n", false}, {"1e999\n", false}, {".\n", false}, {"", true}, {"\n", true},
    };
    // libc++ 22, the in-page build's, refuses "nan" and "inf" as libstdc++ does.
    if (console::libcxx_programs() && !console::wasi_programs()) {
        // libc++ takes the letters of "nan" and "inf" into the number's text and reads them as
        // strtod does: not-a-number is above neither threshold (ice), infinity is steam.
        EXPECT_TRUE(
            console::WaitsForEnter(DEMO_PROGRAM, "nan\n", kTitleAndPrompt + kStateLabel + "jeg"));
        EXPECT_TRUE(
            console::WaitsForEnter(DEMO_PROGRAM, "inf\n", kTitleAndPrompt + kStateLabel + "goz"));
    } else {
        cases.insert(cases.end(), {{"nan\n", false}, {"inf\n", false}});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(console::escaped(c.input));
        EXPECT_TRUE(console::RefusesInput(DEMO_PROGRAM, c.input, c.close_input, kTitleAndPrompt,
                                          "Hibas bemenet: szamot kell megadni.\n"));
    }
}

}  // namespace
