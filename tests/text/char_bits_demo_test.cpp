/*
 * Checks the bit display in two ways: by calling bin_ckiir directly within the test, and by
 * running DEMO_PROGRAM as a separate process. The direct test covers all 256 codes, while the
 * process tests cover prompting, pairing of characters and ending. Most expected lines come from
 * line_for, and one test spells them out literally.
 */
#include "capture_output.h"
#include "console_runner.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <bitset>
#include <string>

// Renaming main lets the program's source be included here without clashing with the test
// program's own main.
#define main char_bits_demo_main
#include "char_bits_demo.cpp"
#undef main

namespace {

const std::string kPrompt = "\nKarakter leutese (q karakter a kilepes)\n";

// The line expected for one code, built from a bitset rather than a mask.
std::string line_for(unsigned char c) {
    std::string line;
    // The bitset's text starts with the highest bit, so 65 gives "0 1 0 0 0 0 0 1 " before the
    // tab.
    for (char bit : std::bitset<8>(c).to_string()) line += std::string(1, bit) + " ";
    return line + "\t" + std::string(1, static_cast<char>(c)) + "\t" + std::to_string(c) + "\n";
}

TEST(CharBitsDemo, EveryCodeShowsItsBitsCharacterAndCode) {
    console::CaptureOutput captured;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int code = 0; code < 256; ++code) bin_ckiir(static_cast<unsigned char>(code));

    std::string expected;
    for (int code = 0; code < 256; ++code) expected += line_for(static_cast<unsigned char>(code));
    EXPECT_EQ(captured.text(), expected);
}

TEST(CharBitsDemo, SampleLinesAsTheyStand) {
    // Each line end is the second character of its pair, so it gets no line of its own.
    EXPECT_TRUE(console::EndsWithoutWaiting(DEMO_PROGRAM, "A\na\n0\n \n\xe9\nq\n",
                                            kPrompt + "0 1 0 0 0 0 0 1 \tA\t65\n"
                                                      "0 1 1 0 0 0 0 1 \ta\t97\n"
                                                      "0 0 1 1 0 0 0 0 \t0\t48\n"
                                                      "0 0 1 0 0 0 0 0 \t \t32\n"
                                                      "1 1 1 0 1 0 0 1 \t\xe9\t233\n"
                                                      "0 1 1 1 0 0 0 1 \tq\t113\n"));
}

TEST(CharBitsDemo, WaitsForCharactersUntilQ) {
    console::Session s(DEMO_PROGRAM);
    ASSERT_TRUE(s.waiting());
    EXPECT_EQ(s.out(), kPrompt);
    s.send("Q\n");
    ASSERT_TRUE(s.waiting()) << "capital Q does not end it";
    EXPECT_EQ(s.out(), kPrompt + line_for('Q'));
    // The "A" after q must not show up in the output, and the input stays open, so q alone has to
    // end the program.
    s.send("q\nA\n");
    auto r = s.finish();
    EXPECT_TRUE(r.exited) << r;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, kPrompt + line_for('Q') + line_for('q'));
}

// Every pass takes two characters, the line end included.
TEST(CharBitsDemo, CharactersArePairedWithWhatFollows) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"abc\n\n", "ac\n"},
        {"\n\nq\n", "\nq"},  // Enter alone shows the line end
        {"x", "x"},          // a last lone character is still shown
        {"", ""},
    };
    // In "abc\n\n" the pairs are a with b and c with a line end; the last line end stands alone,
    // so "ac\n" is shown.
    for (const auto& c : cases) {
        SCOPED_TRACE(console::escaped(c.typed));
        std::string expected = kPrompt;
        // The loop stops at the terminating zero, so a case cannot expect code 0 to be shown.
        for (const char* p = c.shown; *p != '\0'; ++p) {
            expected += line_for(static_cast<unsigned char>(*p));
        }
        EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, c.typed, expected));
    }
}

}  // namespace
