/*
 * Tests the division program at two levels: DEMO_PROGRAM is run with typed pairs and its output
 * compared, and the program's source is included so that its functions can be called directly.
 * Osztas divides or throws, either OsztasNullaval or a Negativ that points at the offending
 * operand. EllenorzottOsztas turns such an operand positive in the caller's variable and still
 * delivers the quotient, but lets a division by zero through. The dialogue repeats until a pair
 * with dividend 0 has been handled.
 */
#include "capture_output.h"
#include "console_runner.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <iostream>
#include <string>

// Renames the program's main while its source is included, so that it becomes an ordinary function
// and does not clash with the main that runs the tests. The #undef keeps the renaming to that one
// source.
#define main guarded_division_main
#include "guarded_division.cpp"
#undef main

namespace {

// ---- The program's dialogue -------------------------------------------------------------

const std::string kTitle =
    "Pozitiv egesz szamok osztasa:\n"
    "(kilepes az osztando 0 ertekevel.)\n"
    "\n";
const std::string kPrompt = "\nAdjon meg ket egesz szamot: ";

TEST(GuardedDivision, SampleDialogueEndsByItselfAtDividendZero) {
    // The result lines show the operands after repair: -6 and -4 give two sign-change lines, then
    // 6 / 4 = 1.5. A zero divisor costs one message and the dialogue goes on. Quotients have the
    // stream's default six significant digits, so 2000000000 / 3 appears as 6.66667e+08.
    const std::string input = "7 2\n1 3\n-6 3\n10 -3\n-6 -4\n5 0\n-5 0\n2000000000 3\n0 5\n";
    const std::string expected = kTitle +                                        //
                                 kPrompt + "7 / 2 = 3.5\n" +                     //
                                 kPrompt + "1 / 3 = 0.333333\n" +                //
                                 kPrompt + "Elojelvaltas\n6 / 3 = 2\n" +         //
                                 kPrompt + "Elojelvaltas\n10 / 3 = 3.33333\n" +  //
                                 kPrompt + "Elojelvaltas\nElojelvaltas\n6 / 4 = 1.5\n" + kPrompt +
                                 "Hiba: osztas 0-val.\n" +                     //
                                 kPrompt + "Hiba: osztas 0-val.\n" +           //
                                 kPrompt + "2000000000 / 3 = 6.66667e+08\n" +  //
                                 kPrompt + "0 / 5 = 0\n";
    // No final wait: it must end by itself.
    EXPECT_TRUE(console::EndsWithoutWaiting(DEMO_PROGRAM, input, expected));
}

struct LastPair {
    const char* input;
    const char* lines;
};

void PrintTo(const LastPair& p, std::ostream* os) {
    *os << console::escaped(p.input);
}

class DividendZero : public ::testing::TestWithParam<LastPair> {};

TEST_P(DividendZero, IsStillDividedThenTheProgramEnds) {
    EXPECT_TRUE(console::EndsWithoutWaiting(DEMO_PROGRAM, GetParam().input,
                                            kTitle + kPrompt + GetParam().lines));
}

// The closing pair gets the full treatment, including the zero check and the sign change of the
// divisor. In the last case the two numbers stand on different lines with an empty one between,
// because line ends are only white space to the read.
INSTANTIATE_TEST_SUITE_P(Cases, DividendZero,
                         ::testing::Values(LastPair{"0 0\n", "Hiba: osztas 0-val.\n"},
                                           LastPair{"0 -5\n", "Elojelvaltas\n0 / 5 = 0\n"},
                                           LastPair{"0\n\n7\n", "0 / 7 = 0\n"}));

TEST(GuardedDivision, LastPairWithoutLineEndIsRead) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "0 5", kTitle + kPrompt + "0 / 5 = 0\n"));
}

TEST(GuardedDivision, LargestNegatableValueIsRepaired) {
    // -2147483647 becomes 2147483647, the largest 32-bit int. One lower, the positive value would
    // no longer fit, which is why -2147483648 has an error message of its own below.
    EXPECT_TRUE(console::EndsWithoutWaiting(
        DEMO_PROGRAM, "-2147483647 -1\n0 1\n",
        kTitle + kPrompt + "Elojelvaltas\nElojelvaltas\n2147483647 / 1 = 2.14748e+09\n" + kPrompt +
            "0 / 1 = 0\n"));
}

// One input that makes the program stop with an error, and what it must have written to each
// output stream by then.
struct Fails {
    const char* input;
    bool close;         // end of input after it (else the input stays open)
    const char* lines;  // what follows the title, prompts included
    const char* err;
};

void PrintTo(const Fails& f, std::ostream* os) {
    *os << console::escaped(f.input) << (f.close ? "<EOF>" : "");
}

const char* const kUnreadable = "Hibas bemenet: ket egesz szamot kell megadni.\n";
const char* const kMostNegative = "Hibas bemenet: a -2147483648 elojele nem valtoztathato meg.\n";

class Stops : public ::testing::TestWithParam<Fails> {};

TEST_P(Stops, WithOneLineOnStandardErrorAndExitCode1) {
    const Fails& f = GetParam();
    EXPECT_TRUE(console::RefusesInput(DEMO_PROGRAM, f.input, f.close, kTitle + f.lines, f.err));
}

// 3000000000 is above the largest 32-bit int, so it fails to be read just as letters do. A lone 5
// fails because both numbers are needed.
INSTANTIATE_TEST_SUITE_P(
    UnreadablePair, Stops,
    ::testing::Values(Fails{"abc\n", false, "\nAdjon meg ket egesz szamot: ", kUnreadable},
                      Fails{"5 x\n", false, "\nAdjon meg ket egesz szamot: ", kUnreadable},
                      Fails{"3000000000 1\n", false, "\nAdjon meg ket egesz szamot: ", kUnreadable},
                      Fails{"", true, "\nAdjon meg ket egesz szamot: ", kUnreadable},
                      Fails{"5", true, "\nAdjon meg ket egesz szamot: ", kUnreadable},
                      // end of input after a pair: the loop must not go on with the old pair
                      Fails{"7 2\n", true,
                            "\nAdjon meg ket egesz szamot: 7 / 2 = 3.5\n"
                            "\nAdjon meg ket egesz szamot: ",
                            kUnreadable}));

// Refused as soon as it is read, before any sign change.
INSTANTIATE_TEST_SUITE_P(
    MostNegativeInt, Stops,
    ::testing::Values(
        Fails{"-2147483648 3\n", false, "\nAdjon meg ket egesz szamot: ", kMostNegative},
        Fails{"5 -2147483648\n", false, "\nAdjon meg ket egesz szamot: ", kMostNegative},
        Fails{"-5 -2147483648\n", false, "\nAdjon meg ket egesz szamot: ", kMostNegative},
        Fails{"0 -2147483648\n", false, "\nAdjon meg ket egesz szamot: ", kMostNegative},
        Fails{"7 2\n-2147483648 -1\n", false,
              "\nAdjon meg ket egesz szamot: 7 / 2 = 3.5\n"
              "\nAdjon meg ket egesz szamot: ",
              kMostNegative}));

TEST(GuardedDivision, MostNegativeIntOverZeroIsADivisionByZero) {
    // The zero check comes before the refusal of the most negative int: this pair gets the
    // division message and the dialogue goes on, so a further pair with dividend 0 is needed to
    // end it.
    EXPECT_TRUE(console::EndsWithoutWaiting(
        DEMO_PROGRAM, "-2147483648 0\n0 1\n",
        kTitle + kPrompt + "Hiba: osztas 0-val.\n" + kPrompt + "0 / 1 = 0\n"));
}

// ---- The division functions -------------------------------------------------------------

TEST(Osztas, DividesNonNegativeOperandsAsDoubles) {
    // The operands must be named variables, as Osztas takes them by non-const reference; literals
    // would not compile here.
    int osztando = 7, oszto = 2;
    EXPECT_DOUBLE_EQ(Osztas(osztando, oszto), 3.5);
    osztando = 2000000000;
    oszto = 3;
    EXPECT_DOUBLE_EQ(Osztas(osztando, oszto), 2000000000.0 / 3.0);
    EXPECT_EQ(osztando, 2000000000);
    EXPECT_EQ(oszto, 3);
}

TEST(Osztas, ZeroDivisorIsCheckedFirst) {
    int osztando = 5, oszto = 0;
    EXPECT_THROW(Osztas(osztando, oszto), OsztasNullaval);
    // -5 / 0 breaks both rules. It must throw OsztasNullaval and not Negativ, or the dividend
    // would have its sign changed for a division that cannot be done.
    osztando = -5;
    EXPECT_THROW(Osztas(osztando, oszto), OsztasNullaval);
}

// Which operand the thrown Negativ points at: the caller's own variable.
int* negativ_operandus(int& osztando, int& oszto) {
    try {
        Osztas(osztando, oszto);
    } catch (Negativ& hiba) {
        // The pointer outlives the exception object because it refers to an int of the caller.
        return hiba.operandus;
    }
    // Null means that nothing was thrown, and then the comparison with an operand's address fails.
    return nullptr;
}

TEST(Osztas, NegativePointsAtTheDividendFirstThenTheDivisor) {
    int osztando = -6, oszto = 3;
    EXPECT_EQ(negativ_operandus(osztando, oszto), &osztando);
    osztando = 6;
    oszto = -3;
    EXPECT_EQ(negativ_operandus(osztando, oszto), &oszto);
    osztando = -6;
    oszto = -4;
    EXPECT_EQ(negativ_operandus(osztando, oszto), &osztando);
    EXPECT_EQ(osztando, -6);  // Osztas itself changes nothing
    EXPECT_EQ(oszto, -4);
}

// Holds the capture as a member, so it is in place before the test body starts and lasts until the
// body has ended.
class GuardedOutput : public ::testing::Test {
protected:
    std::string written() const { return captured_.text(); }

private:
    console::CaptureOutput captured_;
};

TEST_F(GuardedOutput, RepairsEachNegativeOperandInTheCallersVariables) {
    // Two separate repairs are needed: Negativ names only one operand at a time, first the
    // dividend, then the divisor. Hence two lines, and 6 / 4 = 1.5.
    int osztando = -6, oszto = -4;
    EXPECT_DOUBLE_EQ(EllenorzottOsztas(osztando, oszto), 1.5);
    EXPECT_EQ(osztando, 6);
    EXPECT_EQ(oszto, 4);
    EXPECT_EQ(written(), "Elojelvaltas\nElojelvaltas\n");
}

TEST_F(GuardedOutput, PassesDivisionByZeroOnWithoutASignChange) {
    int osztando = -5, oszto = 0;
    EXPECT_THROW(EllenorzottOsztas(osztando, oszto), OsztasNullaval);
    EXPECT_EQ(osztando, -5);
    EXPECT_EQ(written(), "");
}

TEST_F(GuardedOutput, LeavesNonNegativeOperandsAlone) {
    // Zero counts as non-negative, so no sign-change line may appear.
    int osztando = 0, oszto = 5;
    EXPECT_DOUBLE_EQ(EllenorzottOsztas(osztando, oszto), 0);
    EXPECT_EQ(written(), "");
}

}  // namespace
