// Tests how a complex number is read from one line and written back, from two sides. The dialogue
// tests drive DEMO_PROGRAM through the console helpers and compare its whole output, including
// whether it still waits for Enter afterwards. The operator tests use cplx directly on string
// streams, which is possible because the source is included with its main renamed. In both, a line
// that gives no complete number must come out as 0+0i.
#define main complex_io_demo_main
#include "complex_io_demo.cpp"
#undef main

#include "console_runner.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

const std::string kPrompt = "Kerek egy komlex szamot: ";

// The answer follows the prompt on the same line, because the line end the user types is not part
// of the program's output.
std::string answer(const std::string& number) {
    return kPrompt + "A komplex szam: " + number + "\n";
}

// ---- The program's dialogue -------------------------------------------------------------

struct Typed {
    const char* line;
    const char* written;
};

class ComplexIoDialogue : public ::testing::TestWithParam<Typed> {};

// Names each case after its line in the test list.
void PrintTo(const Typed& t, std::ostream* os) {
    *os << '"' << console::escaped(t.line) << '"';
}

TEST_P(ComplexIoDialogue, WritesTheTypedNumberThenWaitsForEnter) {
    const Typed& c = GetParam();
    console::Session s(DEMO_PROGRAM);
    EXPECT_TRUE(console::Waits(s, kPrompt));
    s.send(std::string(c.line) + "\n");
    EXPECT_TRUE(console::Waits(s, answer(c.written)))
        << "the line end of the typed line must not end the wait";
    EXPECT_TRUE(console::EnterEndsIt(s));
}

// A lone real part is not enough: 7 gives 0+0i, not 7+0i. The i may be missing, as in 1.5 2.5, and
// 0.1234567 comes back as 0.123457 because streams write six significant digits by default.
INSTANTIATE_TEST_SUITE_P(
    TypedLines, ComplexIoDialogue,
    ::testing::Values(Typed{"3+4i", "3+4i"}, Typed{"3-4i", "3-4i"}, Typed{"1.5 2.5", "1.5+2.5i"},
                      Typed{"-2e1+0.5i", "-20+0.5i"}, Typed{"0.1234567-1i", "0.123457-1i"},
                      Typed{"7", "0+0i"}, Typed{"abc", "0+0i"}, Typed{"", "0+0i"},
                      Typed{"4i", "0+0i"}, Typed{"0+4i", "0+4i"}, Typed{"3-0i", "3+0i"},
                      Typed{"3+x", "0+0i"},  // the real part read first is dropped too
                      Typed{"  -1 -2", "-1-2i"}, Typed{"1e999+1i", "0+0i"},
                      Typed{"nan nan", "0+0i"}));

TEST(ComplexIo, EndOfInputBeforeTheNumberGivesZero) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "", answer("0+0i")));
}

TEST(ComplexIo, NumberWithoutLineEndIsReadAndTheWaitEndsAtEndOfInput) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "3+4i", answer("3+4i")));
}

TEST(ComplexIo, OnlyTheFirstCharacterAfterTheLineIsRead) {
    // Any key ends the wait; what follows it on the line is left unread.
    EXPECT_TRUE(console::EndsWithoutWaiting(DEMO_PROGRAM, "1 2\nxyz\n", answer("1+2i")));
}

// A line of 255 characters fills the buffer exactly; one more does not fit.
TEST(ComplexIo, LineOf255CharactersStillFits) {
    // 251 blanks and the four characters of 3+4i make 255. The number stands last, so the answer
    // is right only if the line was read that far.
    std::string line = std::string(251, ' ') + "3+4i";
    ASSERT_EQ(line.size(), 255u);
    EXPECT_TRUE(console::WaitsForInput(DEMO_PROGRAM, line + "\n", answer("3+4i")));
}

TEST(ComplexIo, LongerLineIsDroppedWholeAndTheWaitStillWaits) {
    for (std::size_t length : {256u, 300u, 5000u}) {
        // Here the number stands first: keeping just the part that fits would give 3+4i, so 0+0i
        // proves that the whole line was dropped. 256 is the shortest length that no longer fits.
        std::string line = "3+4i" + std::string(length - 4, ' ');
        EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, line + "\n", answer("0+0i")))
            << "the rest of a " << length << "-character line ended the wait";
    }
}

// No line end ever comes here, so skipping the rest of the line must also stop at the end of
// input.
TEST(ComplexIo, LongLineClosedByEndOfInputEndsNormally) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, std::string(400, '1'), answer("0+0i")));
}

// ---- The operators ----------------------------------------------------------------------

std::string written(const cplx& z) {
    // A fresh stream has default formatting, so 1234567 is written as 1.23457e+06 whatever other
    // tests did.
    std::ostringstream ki;
    ki << z;
    return ki.str();
}

TEST(ComplexOperators, InsertionWritesSignFromTheImaginaryPartAndNoLineEnd) {
    EXPECT_EQ(written(cplx(3, 4)), "3+4i");
    EXPECT_EQ(written(cplx(-1.25, -0.5)), "-1.25-0.5i");
    // Negative zero is not less than zero, so it gets a plus sign.
    EXPECT_EQ(written(cplx(2, -0.0)), "2+0i");
    EXPECT_EQ(written(cplx(1e-5, 1234567)), "1e-05+1.23457e+06i");
}

TEST(ComplexOperators, InsertionReturnsTheStreamForChaining) {
    std::ostringstream ki;
    ki << cplx(1, 2) << " es " << cplx(3, -4);
    EXPECT_EQ(ki.str(), "1+2i es 3-4i");
}

TEST(ComplexOperators, ExtractionReadsExactlyOneLine) {
    std::istringstream be("3+4i\n\n5 -6\n");
    // Starting from 9+9i makes an object that was left untouched show up in the comparison.
    cplx a(9, 9), b(9, 9), c(9, 9);
    be >> a >> b >> c;
    EXPECT_EQ(written(a), "3+4i");
    EXPECT_EQ(written(b), "0+0i");  // the empty line in between
    EXPECT_EQ(written(c), "5-6i");
    // Nothing may be left, not even the line end after the third number.
    EXPECT_EQ(be.peek(), std::char_traits<char>::eof());
}

// The real part 8 can be read but the imaginary part is missing: neither the 8 nor the earlier
// 1+2i may survive.
TEST(ComplexOperators, FailedLineOverwritesTheWholeObject) {
    std::istringstream be("8\n");
    cplx z(1, 2);
    be >> z;
    EXPECT_EQ(written(z), "0+0i");
}

TEST(ComplexOperators, TooLongLineIsSkippedUpToItsEnd) {
    std::istringstream be("1+1i" + std::string(300, ' ') + "\n7+8i\n");
    cplx a(1, 2), b(0, 0);
    be >> a;
    // If the overlong line left the stream failed, the read into b would fail too.
    EXPECT_TRUE(be.good());
    be >> b;
    EXPECT_EQ(written(a), "0+0i");
    EXPECT_EQ(written(b), "7+8i");
}

}  // namespace
