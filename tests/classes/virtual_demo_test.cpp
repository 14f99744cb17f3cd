// Tests that a virtual call is decided by the type of the object, not by the type of the function
// or reference it goes through, using the text each class writes.
#define main virtual_demo_main
#include "virtual_demo.cpp"
#undef main

#include "capture_output.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kOutput = "\n Alaposztaly\n Szarmaztatott osztaly";

TEST(VirtualDemo, WritesBothTextsWithoutFinalLineEndThenWaits) {
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "", kOutput));
}

TEST(VirtualDemo, EndOfInputEndsTheWait) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "", kOutput));
}

// Collects what a call writes to standard output.
class LateBinding : public ::testing::Test {
protected:
    // Clears the capture after reading it, so each check sees only what was written since the
    // previous one.
    std::string written() {
        std::string s = captured_.text();
        captured_.clear();
        return s;
    }

private:
    console::CaptureOutput captured_;
};

TEST_F(LateBinding, BaseF1ReachesTheOverrideOfTheObject) {
    alap a;
    uj u;
    a.f1();
    EXPECT_EQ(written(), "\n Alaposztaly");
    u.f1();
    EXPECT_EQ(written(), "\n Szarmaztatott osztaly");
}

TEST_F(LateBinding, ThroughABaseReferenceTheDerivedTextIsWritten) {
    uj u;
    // r has the base type but refers to a uj, so both calls must write the text of uj.
    alap& r = u;
    r.f2();
    r.f1();
    EXPECT_EQ(written(), "\n Szarmaztatott osztaly\n Szarmaztatott osztaly");
}

}  // namespace
