// Checks a sine function whose argument is read as radians or degrees, depending on a unit that
// Mertek sets for all later calls. The unit is static state shared by the tests, so the fixture
// puts radians back after each one.
#define main angle_units_demo_main
#include "angle_units_demo.cpp"
#undef main

#include "dialogue.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <string>

namespace {

// Taken during static initialisation, before any test can call Mertek.
const bool kRadianAtStart = Math::eRadian;
const double kSin30AtStart = Math::Sin(30);

std::string fifteen_digits(double x) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    return buf;
}

TEST(AngleUnitsDemo, WritesNothingAndEndsAtOnce) {
    EXPECT_TRUE(console::EndsWithoutWaiting(DEMO_PROGRAM, "", ""));
}

class MathSin : public ::testing::Test {
protected:
    void TearDown() override { Math::Mertek(Math::Radian); }
};

TEST_F(MathSin, RadiansUntilMertekIsCalled) {
    EXPECT_TRUE(kRadianAtStart);
    EXPECT_NEAR(kSin30AtStart, -0.988, 0.0005);  // the sine of 30 radians
}

TEST_F(MathSin, ThirtyDegreesEqualsPiOverSixRadians) {
    Math::Mertek(Math::Radian);
    double radian = Math::Sin(Math::Pi / 6);
    Math::Mertek(Math::Fok);
    double fok = Math::Sin(30);
    // Exact equality holds only if both units lead to the same double before the sine is taken.
    EXPECT_EQ(radian, fok);
    EXPECT_EQ(fifteen_digits(fok), "0.499999999481858");  // Pi has only nine digits
}

TEST_F(MathSin, ZeroGivesZeroInBothUnits) {
    Math::Mertek(Math::Fok);
    EXPECT_EQ(Math::Sin(0), 0.0);
    Math::Mertek(Math::Radian);
    EXPECT_EQ(Math::Sin(0), 0.0);
}

TEST_F(MathSin, MertekSetsTheUnitNotToggles) {
    Math::Mertek(Math::Fok);
    Math::Mertek(Math::Fok);
    EXPECT_FALSE(Math::eRadian);
    // The sine is flat near 90 degrees, so the short Pi that shows in the tenth digit at 30
    // degrees stays below 1e-15 here.
    EXPECT_NEAR(Math::Sin(90), 1.0, 1e-15);
    Math::Mertek(Math::Radian);
    Math::Mertek(Math::Radian);
    EXPECT_TRUE(Math::eRadian);
    EXPECT_NEAR(Math::Sin(90), 0.894, 0.0005);  // the sine of 90 radians
}

}  // namespace
