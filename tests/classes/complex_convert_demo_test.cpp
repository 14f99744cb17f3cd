#define main complex_convert_demo_main
#include "complex_convert_demo.cpp"
#undef main

#include "console_runner.h"

#include <gtest/gtest.h>
#include <string>
#include <type_traits>

namespace {

const std::string kOutput = "5\n10\n";

TEST(ComplexConvertDemo, WritesTheTwoModuliThenWaitsForEnter) {
    console::Session s(DEMO_PROGRAM);
    EXPECT_TRUE(s.waiting());
    EXPECT_EQ(s.out(), kOutput);
    s.send("\n");
    auto r = s.finish();
    EXPECT_TRUE(r.exited) << r;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, kOutput);
    EXPECT_EQ(r.err, "");
}

TEST(ComplexConvertDemo, EndOfInputEndsTheWait) {
    auto r = console::run(DEMO_PROGRAM);
    EXPECT_EQ(r.exit_code, 0) << r;
    EXPECT_EQ(r.out, kOutput);
}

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
