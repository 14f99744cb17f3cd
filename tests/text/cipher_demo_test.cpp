#include "console_runner.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <string>

#define main cipher_demo_main
#include "cipher_demo.cpp"
#undef main

namespace {

const char kKey = static_cast<char>(KULCS & 0xFF);

// What the program should print for a typed line: the encrypted bytes, then the line again.
std::string dialogue(const std::string& encrypted, const std::string& restored) {
    return "Kerek egy szoveget   : A titkositott szoveg : " + encrypted +
           "\nAz eredeti szoveg : " + restored + "\n";
}

std::string xored(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(c ^ kKey);
    return out;
}

TEST(CipherDemo, KeyIsOneByteWithTheTopBitSet) {
    EXPECT_EQ(KULCS & ~0xFF, 0);
    EXPECT_NE(KULCS & 0x80, 0);
}

TEST(CipherDemo, EncryptsEveryCharacterAndRestoresTheLine) {
    std::string printable;
    for (char c = ' '; c <= '~'; ++c) printable += c;
    const std::string cases[] = {
        "Hello, vilag!", "", "   .,;:!?-()   ", printable, std::string(1000, 'x') + "vege",
    };
    for (const std::string& typed : cases) {
        SCOPED_TRACE(console::escaped(typed));
        auto r = console::run(DEMO_PROGRAM, typed + "\n");
        EXPECT_TRUE(r.exited) << r;
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, dialogue(xored(typed), typed)) << r;

        // The encrypted line, byte by byte: typed XOR key, never zero for 7-bit text.
        const std::string head = "Kerek egy szoveget   : A titkositott szoveg : ";
        ASSERT_GE(r.out.size(), head.size() + typed.size());
        for (size_t i = 0; i < typed.size(); ++i) {
            unsigned char shown = static_cast<unsigned char>(r.out[head.size() + i]);
            EXPECT_EQ(shown, static_cast<unsigned char>(typed[i] ^ kKey)) << "at " << i;
            EXPECT_GE(shown, 128u);
        }
    }
}

TEST(CipherDemo, WaitsForEnterAfterTheResult) {
    EXPECT_TRUE(
        console::WaitsForEnter(DEMO_PROGRAM, "alma fa\n", dialogue(xored("alma fa"), "alma fa")));
}

TEST(CipherDemo, LineWithoutLineEndIsStillRead) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "abc", dialogue(xored("abc"), "abc")));
}

TEST(CipherDemo, NoLineAtAllIsBadInput) {
    EXPECT_TRUE(console::RefusesInput(
        DEMO_PROGRAM, "", /*close_input=*/true,
        "Kerek egy szoveget   : ", "Hibas bemenet: egy sor szoveget kell megadni.\n"));
}

// A typed byte equal to the key encrypts to zero: the encrypted line keeps every byte, but
// the walk to the terminating zero stops there, so what follows stays encrypted.
TEST(CipherDemo, ByteEqualToTheKeyStopsTheDecryption) {
    const std::string typed = std::string("ab") + kKey + "cd";
    const std::string encrypted = xored("ab") + '\0' + xored("cd");
    EXPECT_TRUE(console::EndsAtEndOfInput(
        DEMO_PROGRAM, typed + "\n", dialogue(encrypted, std::string("ab") + '\0' + xored("cd"))));
}

// A zero typed inside the line ends both passes there: the walk to the terminating zero
// takes it for the end, so the rest of the line is written as typed, twice.
TEST(CipherDemo, ZeroByteInsideTheLineStopsBothPasses) {
    const std::string rest = std::string(1, '\0') + "cd";
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "ab" + rest + "\n",
                                          dialogue(xored("ab") + rest, "ab" + rest)));
}

}  // namespace
