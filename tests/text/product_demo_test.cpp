/*
 * Drives the program that reads a word, an int and a double and writes their product. A value that
 * cannot be read ends the run at its own prompt, so the expected output shows how far the input
 * got. Prompts stand side by side because the typed text is not part of the output.
 */
#include "console_runner.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kPrompts = "Kerem a szoveget: A=B=";

TEST(ProductDemo, WritesTheWordAndTheProductThenWaits) {
    // After B is read its line end is still in the input: the first closing read takes it and the
    // second one waits. The word of 31 letters exactly fills the array with its terminating zero.
    const struct {
        std::string typed;
        std::string written;
    } cases[] = {
        {"alma\n3\n2.5\n", "alma : A*B=7.5"},
        {"x\n4\n0.1\n", "x : A*B=0.4"},
        {"szam\n12\n0.5\n", "szam : A*B=6"},
        {"ab\n-2\n1.25\n", "ab : A*B=-2.5"},
        {"nulla\n7\n0\n", "nulla : A*B=0"},
        {"  w 3 2\n", "w : A*B=6"},  // all on one line, B typed as a whole number
        {std::string(31, 'h') + "\n1\n1\n", std::string(31, 'h') + " : A*B=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(console::escaped(c.typed));
        EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, c.typed, kPrompts + c.written));
    }
}

TEST(ProductDemo, ValuesFollowedByEndOfInputAreRead) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "alma 3 2", kPrompts + "alma : A*B=6"));
}

TEST(ProductDemo, UnreadableInputIsBadInputWithoutWaiting) {
    const std::string too_long = "Hibas bemenet: a szo legfeljebb 31 karakter lehet.\n";
    // The word stops at a space, so "alma piros" passes the length check and "piros" fails as A.
    // Of 32 letters, 31 are extracted and the next one, still in the input, causes the refusal
    // before A= is written.
    const struct {
        std::string typed;
        std::string out;
        std::string err;
    } cases[] = {
        {"alma piros\n3\n2\n",
         "Kerem a szoveget: A=", "Hibas bemenet: egesz szamot kell megadni.\n"},
        {"alma\n99999999999\n2\n",
         "Kerem a szoveget: A=", "Hibas bemenet: egesz szamot kell megadni.\n"},
        {"alma\n3\nx\n", kPrompts, "Hibas bemenet: szamot kell megadni.\n"},
        {"alma\n3\n1e999\n", kPrompts, "Hibas bemenet: szamot kell megadni.\n"},
        {"abc 3 nan\n", kPrompts, "Hibas bemenet: szamot kell megadni.\n"},
        {std::string(32, 'h') + "\n1\n1\n", "Kerem a szoveget: ", too_long},
        {std::string(500, 'h') + "\n1\n1\n", "Kerem a szoveget: ", too_long},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(console::escaped(c.typed));
        EXPECT_TRUE(
            console::RefusesInput(DEMO_PROGRAM, c.typed, /*close_input=*/false, c.out, c.err));
    }
}

TEST(ProductDemo, EndOfInputBeforeAValueIsBadInput) {
    // In the last case the 3 ends at the end of input and still counts as read, so B= is written
    // before the next extraction fails.
    const struct {
        const char* typed;
        std::string out;
        const char* err;
    } cases[] = {
        {"", "Kerem a szoveget: ", "Hibas bemenet: egy szot kell megadni.\n"},
        {"alma\n", "Kerem a szoveget: A=", "Hibas bemenet: egesz szamot kell megadni.\n"},
        {"alma 3", kPrompts, "Hibas bemenet: szamot kell megadni.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(console::escaped(c.typed));
        EXPECT_TRUE(
            console::RefusesInput(DEMO_PROGRAM, c.typed, /*close_input=*/true, c.out, c.err));
    }
}

}  // namespace
