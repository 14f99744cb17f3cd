/*
 * Tests a program that reads ten integers and prints each multiplied by 12 at an even index or by
 * 7 at an odd one. The early tests follow the normal dialogue, including input that arrives on one
 * line or ends without a line end. The later ones cover the limits of int: a product that just
 * fits, one that does not, and input that is no int at all. The refusals must come with a message
 * on the error stream, and the expected output shows how far the program got.
 */
#include "console_runner.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The prompts run together because typed text is not part of the captured output; only the
// program's own line ends appear.
const std::string kPrompts =
    "A vektor elemei:\n"
    "0. elem = 1. elem = 2. elem = 3. elem = 4. elem = "
    "5. elem = 6. elem = 7. elem = 8. elem = 9. elem = ";

// Results for the inputs 1 to 10: index 2 holds 3, giving 3 * 12 = 36, and index 3 holds 4, giving
// 4 * 7 = 28.
const std::string kOneToTen =
    "A vektor modositott elemei\n"
    "0. elem = 12\n"
    "1. elem = 14\n"
    "2. elem = 36\n"
    "3. elem = 28\n"
    "4. elem = 60\n"
    "5. elem = 42\n"
    "6. elem = 84\n"
    "7. elem = 56\n"
    "8. elem = 108\n"
    "9. elem = 70\n";

TEST(VectorScaleDemo, ScalesEvenIndexesBy12AndOddBy7ThenWaits) {
    console::Session s(DEMO_PROGRAM);
    EXPECT_TRUE(console::Waits(s, "A vektor elemei:\n0. elem = "));
    s.send("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n");
    EXPECT_TRUE(console::Waits(s, kPrompts + kOneToTen));
    EXPECT_TRUE(console::EnterEndsIt(s));
}

// What is left on the line after the tenth number must not count as the Enter that ends the
// program.
TEST(VectorScaleDemo, NumbersOnOneLineWithExtraCharactersStillWait) {
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "1 2 3 4 5 6 7 8 9 10 es meg valami\n",
                                       kPrompts + kOneToTen));
}

// At index 1, -3 * 7 = -21; at index 2, -1 * 12 = -12.
TEST(VectorScaleDemo, ZeroStaysZeroAndTheSignIsKept) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "0 -3 -1 0 0 0 0 0 0 0\n",
                                          kPrompts + "A vektor modositott elemei\n"
                                                     "0. elem = 0\n1. elem = -21\n2. elem = -12\n"
                                                     "3. elem = 0\n4. elem = 0\n5. elem = 0\n"
                                                     "6. elem = 0\n7. elem = 0\n8. elem = 0\n"
                                                     "9. elem = 0\n"));
}

TEST(VectorScaleDemo, LastNumberFollowedByEndOfInputIsRead) {
    EXPECT_TRUE(
        console::EndsAtEndOfInput(DEMO_PROGRAM, "1 2 3 4 5 6 7 8 9 10", kPrompts + kOneToTen));
}

// The largest and smallest values whose product still fits in an int, at an even (x12) and an
// odd (x7) index.
TEST(VectorScaleDemo, ProductsAtTheEdgeOfIntStillFit) {
    // 178956970 * 12 = 2147483640 and 306783378 * 7 = 2147483646, both within 2147483647. One more
    // in either input would pass it: 178956971 * 12 = 2147483652.
    auto r = console::run(DEMO_PROGRAM, "178956970 306783378 -178956970 -306783378 0 0 0 0 0 0\n");
    EXPECT_EQ(r.exit_code, 0) << r;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("0. elem = 2147483640\n1. elem = 2147483646\n"
                         "2. elem = -2147483640\n3. elem = -2147483646\n"),
              std::string::npos)
        << r;
}

// Typed input paired with the complete error text it must cause; the text names the index, the
// value and the factor.
struct Overflow {
    const char* typed;
    const char* message;
};

class VectorScaleOverflow : public ::testing::TestWithParam<Overflow> {};

// Names each case after its input in the test list.
void PrintTo(const Overflow& o, std::ostream* os) {
    *os << '"' << console::escaped(o.typed) << '"';
}

TEST_P(VectorScaleOverflow, IsReportedBeforeTheProductIsFormed) {
    auto r = console::run_open(DEMO_PROGRAM, GetParam().typed);
    // The program has to end by itself with code 1 and not stop to wait for Enter.
    EXPECT_FALSE(r.timed_out) << r;
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, GetParam().message);
}

// Both factors are tried with both signs, and index 9 shows that the check reaches the last
// element.
INSTANTIATE_TEST_SUITE_P(
    OneBeyondTheEdge, VectorScaleOverflow,
    ::testing::Values(
        Overflow{"178956971 0 0 0 0 0 0 0 0 0\n",
                 "Hibas bemenet: 0. elem = 178956971, ennek 12-szerese nem fer el egy int-ben.\n"},
        Overflow{"0 306783379 0 0 0 0 0 0 0 0\n",
                 "Hibas bemenet: 1. elem = 306783379, ennek 7-szerese nem fer el egy int-ben.\n"},
        Overflow{"0 0 -178956971 0 0 0 0 0 0 0\n",
                 "Hibas bemenet: 2. elem = -178956971, ennek 12-szerese nem fer el egy "
                 "int-ben.\n"},
        Overflow{"0 0 0 0 0 0 0 0 0 -306783379\n",
                 "Hibas bemenet: 9. elem = -306783379, ennek 7-szerese nem fer el egy "
                 "int-ben.\n"}));

// The check is made element by element while the table is written, so the rows before index 3 are
// already out when 2147483647 * 7 is refused.
TEST(VectorScaleDemo, OverflowStopsTheTableAtThatElement) {
    auto r = console::run_open(DEMO_PROGRAM, "1 2 3 2147483647 5 6 7 8 9 10\n");
    EXPECT_EQ(r.exit_code, 1) << r;
    EXPECT_EQ(r.out, kPrompts +
                         "A vektor modositott elemei\n"
                         "0. elem = 12\n1. elem = 14\n2. elem = 36\n");
}

const std::string kBadInput = "Hibas bemenet: egesz szamot kell megadni.\n";

TEST(VectorScaleDemo, InputThatIsNotAnIntIsRefusedWithoutWaiting) {
    struct {
        const char* typed;
        // The prompts show which number was refused. For "1.5 2" the 1 is accepted as element 0
        // and the rest, ".5", fails at the prompt of element 1.
        const char* out;
    } cases[] = {
        {"x\n", "A vektor elemei:\n0. elem = "},
        {"1 2 harom 4\n", "A vektor elemei:\n0. elem = 1. elem = 2. elem = "},
        {"1.5 2\n", "A vektor elemei:\n0. elem = 1. elem = "},
        {"1 2147483648\n", "A vektor elemei:\n0. elem = 1. elem = "},
        {"1 2 3 4 5 6 7 8 9 -2147483649\n", kPrompts.c_str()},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(
            console::RefusesInput(DEMO_PROGRAM, c.typed, /*close_input=*/false, c.out, kBadInput))
            << console::escaped(c.typed);
    }
}

// Three numbers are accepted, so the fourth prompt is the last thing written before the refusal.
TEST(VectorScaleDemo, EndOfInputBeforeTheTenthNumberIsRefused) {
    EXPECT_TRUE(console::RefusesInput(
        DEMO_PROGRAM, "1 2 3\n", true,
        "A vektor elemei:\n0. elem = 1. elem = 2. elem = 3. elem = ", kBadInput));
}

}  // namespace
