// The expressions both calculators must handle alike, the stream's own writing of the results
// that are not ordinary numbers, and the tests that both must pass. Each calculator's test file
// includes this header once and runs these tests on its own program:
//   INSTANTIATE_TEST_SUITE_P(CalcIfDemo, Calculator, ::testing::Values(Calc{DEMO_PROGRAM}));
#pragma once

#include "console_runner.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace calc_cases {

struct Case {
    std::string typed;    // one line, without its line end
    std::string written;  // the result line, with its line end
};

// How the output stream writes a double, so that infinities and not-a-number are expected in
// the platform's own spelling.
inline std::string written(double x) {
    // MinGW's stream, by its own formatting rules, writes not-a-number without a sign.
    if (console::windows_programs() && std::isnan(x)) return "nan";
    std::ostringstream os;
    os << x;
    return os.str();
}

inline std::vector<Case> expressions() {
    // volatile: the quotient is computed at run time, as the calculator computes it, so that
    // its not-a-number has the calculator's sign (a constant 0.0 / 0.0 may differ).
    volatile double zero = 0.0;
    const double inf = std::numeric_limits<double>::infinity();
    return {
        {"3+4", "3+4=7\n"},
        {"10/4", "10/4=2.5\n"},
        {"1/3", "1/3=0.333333\n"},
        {"2.5 * 4", "2.5*4=10\n"},
        {"7 - 10", "7-10=-3\n"},
        {"3*-4", "3*-4=-12\n"},
        {"3 +4", "3+4=7\n"},
        {"  -1.5-2", "-1.5-2=-3.5\n"},
        {"1e6*10", "1e+06*10=1e+07\n"},
        {"123456789+0", "1.23457e+08+0=1.23457e+08\n"},
        {"0.0001/2", "0.0001/2=5e-05\n"},
        {"1/0", "1/0=" + written(inf) + "\n"},
        {"-1/0", "-1/0=" + written(-inf) + "\n"},
        {"0/0", "0/0=" + written(zero / zero) + "\n"},
        {"1e308*10", "1e+308*10=" + written(inf) + "\n"},
    };
}

// Operator characters that are none of the four: each is an error, letters included (x for
// times, as a learner may type it, and a letter that no number can hold).
inline std::vector<std::string> wrong_operators() {
    return {"3%4", "3x4", "3X4", "3y4", "2 ^ 3", "3:4", "3=4", "3\\4"};
}

struct BadInput {
    std::string input;
    bool close_input;  // false: the program must end while its input is still open
};

// Operands that cannot be read, whatever the operator; nan and inf are no operands either.
inline std::vector<BadInput> unreadable() {
    return {
        {"abc\n", false},   {"+4\n", true},       {"3+x\n", false},     {"3%x\n", false},
        {"3+\n", true},     {"1e999+1\n", false}, {"3+1e999\n", false}, {"inf-inf\n", false},
        {"3*nan\n", false}, {"", true},           {"3", true},          {"3+", true},
    };
}

const std::string kBadInputMessage =
    "Hibas bemenet: szam, muveleti jel, szam kell (peldaul 3+4).\n";

}  // namespace calc_cases

// The calculator under test, shown by its file name in the names of the tests.
struct Calc {
    std::string path;
};

inline void PrintTo(const Calc& c, std::ostream* os) {
    *os << c.path.substr(c.path.find_last_of("/\\") + 1);
}

class Calculator : public ::testing::TestWithParam<Calc> {};

TEST_P(Calculator, WritesTheExpressionAndResultThenWaitsForEnter) {
    for (const auto& c : calc_cases::expressions()) {
        SCOPED_TRACE(c.typed);
        EXPECT_TRUE(console::WaitsForEnter(GetParam().path, c.typed + "\n", ":" + c.written));
    }
}

TEST_P(Calculator, PromptIsASingleColonBeforeAnyInput) {
    EXPECT_TRUE(console::WaitsForInput(GetParam().path, "", ":"));
}

TEST_P(Calculator, OtherOperatorIsAnErrorAfterTheWait) {
    for (const auto& typed : calc_cases::wrong_operators()) {
        SCOPED_TRACE(typed);
        if (console::libcxx_programs() && typed.find_first_of("xX") != std::string::npos) {
            // libc++ takes letters that could belong to a number (here the x of 0x1F) into the
            // number's text, "3x", and then fails the whole read.
            EXPECT_TRUE(console::RefusesInput(GetParam().path, typed + "\n", /*close_input=*/false,
                                              ":", calc_cases::kBadInputMessage));
            continue;
        }
        console::Session s(GetParam().path);
        s.send(typed + "\n");
        EXPECT_TRUE(s.waiting());
        EXPECT_EQ(s.err(), "Hibas muvelet!\n");
        s.send("\n");
        auto r = s.finish();
        EXPECT_TRUE(r.exited) << r;
        EXPECT_EQ(r.exit_code, 255);  // -1
        EXPECT_EQ(r.out, ":");
        EXPECT_EQ(r.err, "Hibas muvelet!\n");
    }
}

TEST_P(Calculator, ExpressionEndedByEndOfInputIsStillComputed) {
    EXPECT_TRUE(console::EndsAtEndOfInput(GetParam().path, "3+4", ":3+4=7\n"));
}

TEST_P(Calculator, UnreadableOperandEndsAtOnceWithoutAResult) {
    for (const auto& c : calc_cases::unreadable()) {
        SCOPED_TRACE(console::escaped(c.input));
        EXPECT_TRUE(console::RefusesInput(GetParam().path, c.input, c.close_input, ":",
                                          calc_cases::kBadInputMessage));
    }
}
