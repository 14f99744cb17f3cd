/*
 * Tests the quadratic equation program through its dialogue and through its class Egyenlet, whose
 * source is included below. The program first solves a fixed equation, then reads a, b and c, each
 * behind its own prompt, and writes the equation with its roots or a line saying that there are
 * none. In the class, kiir writes the equation, and gyok1 and gyok2 throw NincsValosGyokE when the
 * discriminant is negative. A zero leading coefficient is not refused: the results of the
 * floating-point divisions are expected as they come.
 */
#include "capture_output.h"
#include "console_runner.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <cmath>
#include <iostream>
#include <string>
#include <type_traits>

// The program's main must carry another name here, since the test executable already has one.
#define main quadratic_demo_main
#include "quadratic_demo.cpp"
#undef main

namespace {

// ---- The program's dialogue -------------------------------------------------------------

// Title, empty line, the fixed equation and its roots, then the empty line before "a = ".
const std::string kFixedPart =
    "Masodfoku egyenlet megoldasa\n"
    "\n"
    "1x^2 - 5x + 6\n"
    "Gyokok: 3 , 2\n"
    "\n";
// The prompts follow each other on one line because the typed line ends belong to the input and do
// not appear in the program's output.
const std::string kPrompts = kFixedPart + "a = b = c = ";

TEST(QuadraticDemo, SolvesTheFixedEquationThenWaitsBehindThePrompt) {
    EXPECT_TRUE(console::WaitsForInput(DEMO_PROGRAM, "", kFixedPart + "a = "));
}

struct Typed {
    const char* input;
    const char* lines;  // what follows the three prompts
};

void PrintTo(const Typed& t, std::ostream* os) {
    *os << console::escaped(t.input);
}

class TypedEquation : public ::testing::TestWithParam<Typed> {};

TEST_P(TypedEquation, WritesTheEquationAndTheResultThenWaitsForEnter) {
    const Typed& t = GetParam();
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, t.input, kPrompts + t.lines));
}

// For 2, -3, -2 the discriminant is 9 + 16 = 25, giving (3 + 5) / 4 = 2 and (3 - 5) / 4 = -0.5.
// With a < 0 the plus sign of the square root gives the smaller root, so -2 comes before 2.
INSTANTIATE_TEST_SUITE_P(
    Examples, TypedEquation,
    ::testing::Values(Typed{"1\n2\n1\n", "1x^2 + 2x + 1\nGyokok: -1 , -1\n"},  // D = 0
                      Typed{"2\n-3\n-2\n", "2x^2 - 3x - 2\nGyokok: 2 , -0.5\n"},
                      Typed{"-1\n0\n4\n", "-1x^2 + 0x + 4\nGyokok: -2 , 2\n"},  // a < 0
                      Typed{"1.5\n-2.25\n0.5\n",
                            "1.5x^2 - 2.25x + 0.5\nGyokok: 1.22871 , 0.271286\n"},
                      Typed{"1\n0\n1\n", "1x^2 + 0x + 1\nNincs valos gyok.\n"},   // no real root
                      Typed{"2 -3 -2\n", "2x^2 - 3x - 2\nGyokok: 2 , -0.5\n"}));  // one line

TEST(QuadraticDemo, EndOfInputEndsTheWait) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "1\n0\n1\n",
                                          kPrompts + "1x^2 + 0x + 1\nNincs valos gyok.\n"));
}

TEST(QuadraticDemo, LastNumberWithoutLineEndIsRead) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "1\n2\n1",
                                          kPrompts + "1x^2 + 2x + 1\nGyokok: -1 , -1\n"));
}

TEST(QuadraticDemo, ZeroLeadingCoefficientWritesWhatTheDivisionGives) {
    // The extra line end at the close of the input answers the final wait for Enter.
    auto r = console::run(DEMO_PROGRAM, "0\n1\n-1\n\n");
    EXPECT_EQ(r.exit_code, 0) << r;
    // 0/0 is a NaN whose sign the platform chooses; -2/0 is minus infinity.
    const std::string head = kPrompts + "0x^2 + 1x - 1\n";
    // Here D = 1 and 2a = 0, so the numerators are -1 + 1 = 0 and -1 - 1 = -2.
    EXPECT_TRUE(r.out == head + "Gyokok: nan , -inf\n" || r.out == head + "Gyokok: -nan , -inf\n")
        << r;
}

struct BadInput {
    const char* input;
    bool close;           // end of input after it (else the input stays open)
    const char* prompts;  // the prompts written before the failed read
};

void PrintTo(const BadInput& b, std::ostream* os) {
    *os << console::escaped(b.input) << (b.close ? "<EOF>" : "");
}

class UnreadableCoefficient : public ::testing::TestWithParam<BadInput> {};

TEST_P(UnreadableCoefficient, OneLineOnStandardErrorAndExitCode1WithoutWaiting) {
    const BadInput& b = GetParam();
    EXPECT_TRUE(console::RefusesInput(DEMO_PROGRAM, b.input, b.close, kFixedPart + b.prompts,
                                      "Hibas bemenet: szamot kell megadni.\n"));
}

// The prompts show which read failed: "1 2 c" passes a and b, so all three are out, while "1 -inf"
// stops at b.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableCoefficient,
    ::testing::Values(BadInput{"x\n", false, "a = "}, BadInput{"1\nketto\n", false, "a = b = "},
                      BadInput{"1 2 c\n", false, "a = b = c = "},
                      BadInput{"1e999\n", false, "a = "},  // out of the range of double
                      BadInput{"nan 1 1\n", false, "a = "}, BadInput{"1 -inf\n", false, "a = b = "},
                      BadInput{"", true, "a = "}, BadInput{"1\n2\n", true, "a = b = c = "}));

// ---- The equation class -----------------------------------------------------------------

std::string kiirt(Egyenlet e) {
    // The capture must exist before kiir writes, and its text is taken while it is still in place.
    console::CaptureOutput captured;
    e.kiir();
    return captured.text();
}

TEST(Egyenlet, WritesSignsBetweenTermsAndAbsoluteValues) {
    EXPECT_EQ(kiirt(Egyenlet(1, -5, 6)), "1x^2 - 5x + 6\n");
    EXPECT_EQ(kiirt(Egyenlet(-1, 0, 4)), "-1x^2 + 0x + 4\n");
    EXPECT_EQ(kiirt(Egyenlet(2, -3, -2)), "2x^2 - 3x - 2\n");
    EXPECT_EQ(kiirt(Egyenlet(1, -0.5, -0.25)), "1x^2 - 0.5x - 0.25\n");  // between -1 and 0
    // The first coefficient is written with its own sign, even that of -0. The other two are
    // compared with 0 to choose plus or minus and then written as absolute values.
    EXPECT_EQ(kiirt(Egyenlet(-0.0, -0.0, -0.0)), "-0x^2 + 0x + 0\n");    // -0 is not below 0
    EXPECT_EQ(kiirt(Egyenlet(0.5, 1e-5, -1234567)), "0.5x^2 + 1e-05x - 1.23457e+06\n");
}

TEST(Egyenlet, Discriminant) {
    EXPECT_DOUBLE_EQ(Egyenlet(1, -5, 6).diszkriminans(), 1);
    EXPECT_DOUBLE_EQ(Egyenlet(1, 2, 1).diszkriminans(), 0);
    EXPECT_DOUBLE_EQ(Egyenlet(1, 0, 1).diszkriminans(), -4);
    // 2.25 * 2.25 - 4 * 1.5 * 0.5 = 5.0625 - 3 = 2.0625.
    EXPECT_DOUBLE_EQ(Egyenlet(1.5, -2.25, 0.5).diszkriminans(), 2.0625);
}

TEST(Egyenlet, FirstRootTakesThePlusSignOfTheSquareRoot) {
    Egyenlet e(1, -5, 6);
    EXPECT_DOUBLE_EQ(e.gyok1(), 3);
    EXPECT_DOUBLE_EQ(e.gyok2(), 2);
    Egyenlet negativ_a(-1, 0, 4);  // then the first root is the smaller one
    EXPECT_DOUBLE_EQ(negativ_a.gyok1(), -2);
    EXPECT_DOUBLE_EQ(negativ_a.gyok2(), 2);
    Egyenlet ketszeres(1, 2, 1);
    EXPECT_DOUBLE_EQ(ketszeres.gyok1(), -1);
    EXPECT_DOUBLE_EQ(ketszeres.gyok2(), -1);
}

TEST(Egyenlet, NegativeDiscriminantThrowsTheEmptyClass) {
    // The exception carries no data, so a handler learns only from its type that there is no real
    // root.
    EXPECT_TRUE(std::is_empty<NincsValosGyokE>::value);
    Egyenlet nincs(1, 0, 1);
    EXPECT_THROW(nincs.gyok1(), NincsValosGyokE);
    EXPECT_THROW(nincs.gyok2(), NincsValosGyokE);
    // D = 4 - 4 * 1.000001 = -0.000004: however small, a negative discriminant is not rounded up
    // to a double root.
    Egyenlet alig(1, 2, 1.000001);  // D just below 0
    EXPECT_THROW(alig.gyok1(), NincsValosGyokE);
    EXPECT_THROW(alig.gyok2(), NincsValosGyokE);
}

TEST(Egyenlet, ZeroLeadingCoefficientIsNotTreatedApart) {
    Egyenlet e(0, 1, -1);
    // NaN compares unequal even to itself, so it needs isnan instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(e.gyok1()));  // 0 / 0
    EXPECT_EQ(e.gyok2(), -INFINITY);     // -2 / 0
}

}  // namespace
