// Tests the table-printing demo as a whole program and its tabloz function on its own. The source
// is included with main renamed, so that tabloz and sqr can be called here. The direct tests pass
// record as the function to tabulate; it logs its arguments in a shared vector, which each test
// using it clears first. Comparing that log with the captured standard output ties the number of
// calls to the number of rows.
#define main tabulate_demo_main
#include "tabulate_demo.cpp"
#undef main

#include "console_runner.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// ---- The program's dialogue -------------------------------------------------------------

const std::string kFirstTable =
    "\n\nAz sqr() fuggveny ertekei ([-2,2] dx=0.5)\n"
    "     -2.00000 \t    4.0000000000\n"
    "     -1.50000 \t    2.2500000000\n"
    "     -1.00000 \t    1.0000000000\n"
    "     -0.50000 \t    0.2500000000\n"
    "      0.00000 \t    0.0000000000\n"
    "      0.50000 \t    0.2500000000\n"
    "      1.00000 \t    1.0000000000\n"
    "      1.50000 \t    2.2500000000\n"
    "      2.00000 \t    4.0000000000\n";

// Expected text of the second table; it may appear only after the first Enter, so the session test
// compares it appended to the first table.
const std::string kSecondTable =
    "\n\nAz sqrt() fuggveny ertekei ([0,2] dx=0.2)\n"
    "      0.00000 \t    0.0000000000\n"
    "      0.20000 \t    0.4472135955\n"
    "      0.40000 \t    0.6324555320\n"
    "      0.60000 \t    0.7745966692\n"
    "      0.80000 \t    0.8944271910\n"
    "      1.00000 \t    1.0000000000\n"
    "      1.20000 \t    1.0954451150\n"
    "      1.40000 \t    1.1832159566\n"
    "      1.60000 \t    1.2649110641\n"
    "      1.80000 \t    1.3416407865\n"
    "      2.00000 \t    1.4142135624\n";

TEST(TabulateDemo, WaitsForEnterAfterEachTable) {
    console::Session s(DEMO_PROGRAM);
    EXPECT_TRUE(console::Waits(s, kFirstTable));
    s.send("\n");
    EXPECT_TRUE(console::Waits(s, kFirstTable + kSecondTable));
    EXPECT_TRUE(console::EnterEndsIt(s));
}

TEST(TabulateDemo, EndOfInputEndsBothWaits) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "", kFirstTable + kSecondTable));
}

// ---- tabloz -----------------------------------------------------------------------------

// Stands in for the tabulated function and remembers every argument it was called with.
std::vector<double> arguments;
// Returns x unchanged, so both columns of a row show the same number.
double record(double x) {
    arguments.push_back(x);
    return x;
}

// One call of tabloz, from a to b in steps of dx, with the number of rows it must give. A start
// beyond the end gives none, and equal ends give one.
struct Range {
    double a, b, dx;
    size_t rows;
};

class Tabloz : public ::testing::TestWithParam<Range> {};

// Names each case after its interval in the test list.
void PrintTo(const Range& t, std::ostream* os) {
    *os << "a=" << t.a << " b=" << t.b << " dx=" << t.dx;
}

TEST_P(Tabloz, WritesOneRowPerArgumentUpToTheEnd) {
    const Range& t = GetParam();
    arguments.clear();
    testing::internal::CaptureStdout();
    tabloz(record, t.a, t.b, t.dx);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(arguments.size(), t.rows);
    // Exactly one line end per call also shows that tabloz writes no heading of its own.
    EXPECT_EQ(static_cast<size_t>(std::count(out.begin(), out.end(), '\n')), t.rows) << out;
}

// 0.1 + 0.1 + 0.1 is just above 0.3, so that row is missing; ten additions of 0.1 stay just
// below 1, so that row is there.
INSTANTIATE_TEST_SUITE_P(Intervals, Tabloz,
                         ::testing::Values(Range{1.0, 0.5, 0.1, 0}, Range{1.0, 1.0, 0.1, 1},
                                           Range{0.0, 0.3, 0.1, 3}, Range{0.0, 1.0, 0.1, 11},
                                           Range{-2.0, 2.0, 0.5, 9}, Range{0.0, 2.0, 0.2, 11}));

TEST(TablozArgument, GrowsByRepeatedAdditionNotByMultiplication) {
    arguments.clear();
    testing::internal::CaptureStdout();
    tabloz(record, 0.0, 1.0, 0.1);
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(arguments.size(), 11u);
    EXPECT_EQ(arguments[10], 0.9999999999999999);  // 10 * 0.1 would be exactly 1
    // The search starts before the final line end, so it finds the end of the row above and the
    // substring is the last row. Five and ten decimals round 0.9999999999999999 up to 1.
    EXPECT_EQ(out.substr(out.rfind('\n', out.size() - 2) + 1),
              "      1.00000 \t    1.0000000000\n");
}

// The argument takes 14 characters where the ordinary rows pad to 13, so the column must widen
// rather than cut it. Equal ends make a single row.
TEST(TablozRow, WideValuesAreWrittenInFull) {
    testing::internal::CaptureStdout();
    tabloz(sqr, -1234567.0, -1234567.0, 1.0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "-1234567.00000 \t 1524155677489.0000000000\n");
}

}  // namespace
