#include "dialogue.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Every value is followed by a tab, the last one too.
const std::string kOutput = "26\t28\t30\t34\t35\t\n";

TEST(TransformDemo, WritesTheSumsThenWaits) {
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "", kOutput));
}

TEST(TransformDemo, EndOfInputEndsTheWait) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "", kOutput));
}

}  // namespace
