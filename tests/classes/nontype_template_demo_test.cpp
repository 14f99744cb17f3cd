// Tests Kiiras, whose template arguments set the width and precision for one value, by capturing
// standard output, and tests the finished program through its dialogue.
#define main nontype_template_demo_main
#include "nontype_template_demo.cpp"
#undef main

#include "capture_output.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <iostream>
#include <string>

namespace {

const std::string kOutput = "   1234567\n   C++ nyelv\n";

TEST(NontypeTemplateDemo, WritesTheTwoPaddedLinesThenWaitsForEnter) {
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "", kOutput));
}

TEST(NontypeTemplateDemo, EndOfInputEndsTheWait) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "", kOutput));
}

// Collects what Kiiras writes and gives standard output back as it was.
class KiirasOutput : public ::testing::Test {
protected:
    std::string written() const { return captured_.text(); }

private:
    // The fixture is built anew for each test, so the capture starts empty and ends with the test.
    console::CaptureOutput captured_;
};

TEST_F(KiirasOutput, WiderValueIsWrittenInFull) {
    // Width is a minimum: seven digits in three columns are not cut.
    Kiiras<int, 3, 8>(1234567);
    Kiiras<const char*, 4, 10>("C++ nyelv");
    EXPECT_EQ(written(), "1234567\nC++ nyelv\n");
}

TEST_F(KiirasOutput, WidthIsUsedUpByTheOneValue) {
    Kiiras<int, 5, 8>(-42);
    // The width falls back to 0 after -42, so the 7 gets no padding.
    std::cout << 7 << '|';
    EXPECT_EQ(written(), "  -42\n7|");
}

TEST_F(KiirasOutput, PrecisionShowsOnFloatingPointAndStaysSet) {
    // Precision 3 means three significant digits here: 3.14, after four blanks.
    Kiiras<double, 8, 3>(3.14159);
    EXPECT_EQ(std::cout.precision(), 3);
    std::cout << 2.71828;
    EXPECT_EQ(written(), "    3.14\n2.72");
}

}  // namespace
