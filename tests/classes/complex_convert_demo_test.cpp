// Tests the conversions between double and cplx in both directions, and the console dialogue of
// the program that uses them. The program's source is included with its main renamed, so cplx can
// be called here without a second entry point. The dialogue tests use DEMO_PROGRAM instead.
#define main complex_convert_demo_main
#include "complex_convert_demo.cpp"
#undef main

#include "dialogue.h"

#include <gtest/gtest.h>
#include <string>
#include <type_traits>

namespace {

const std::string kOutput = "5\n10\n";

TEST(ComplexConvertDemo, WritesTheTwoModuliThenWaitsForEnter) {
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "", kOutput));
}

TEST(ComplexConvertDemo, EndOfInputEndsTheWait) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "", kOutput));
}

// The argument and the return each need one implicit conversion: modulus(-10) builds a cplx from
// -10, then returns its modulus, 10.
double modulus(cplx z) {
    return z;
}

TEST(ComplexConversions, ModulusOfBothParts) {
    EXPECT_EQ(static_cast<double>(cplx(3, 4)), 5.0);
    EXPECT_EQ(static_cast<double>(cplx(-5, -12)), 13.0);
    EXPECT_EQ(static_cast<double>(cplx(0, -2.5)), 2.5);
}

TEST(ComplexConversions, RealNumberConvertsWithZeroImaginaryPart) {
    EXPECT_EQ(modulus(10), 10.0);  // double -> cplx -> double, both implicit
    EXPECT_EQ(modulus(-10), 10.0);
    EXPECT_EQ(modulus(0), 0.0);
    cplx z = -10;
    EXPECT_EQ(static_cast<double>(z), 10.0);
}

TEST(ComplexConversions, BothDirectionsAreImplicit) {
    EXPECT_TRUE((std::is_convertible<double, cplx>::value));
    EXPECT_TRUE((std::is_convertible<cplx, double>::value));
}

}  // namespace
