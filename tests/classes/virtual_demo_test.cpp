#define main virtual_demo_main
#include "virtual_demo.cpp"
#undef main

#include "dialogue.h"

#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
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
    void SetUp() override { saved_ = std::cout.rdbuf(captured_.rdbuf()); }
    void TearDown() override { std::cout.rdbuf(saved_); }
    std::string written() {
        std::string s = captured_.str();
        captured_.str("");
        return s;
    }

private:
    std::ostringstream captured_;
    std::streambuf* saved_ = nullptr;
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
    alap& r = u;
    r.f2();
    r.f1();
    EXPECT_EQ(written(), "\n Szarmaztatott osztaly\n Szarmaztatott osztaly");
}

}  // namespace
