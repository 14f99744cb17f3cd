#include "console_runner.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>

#define main v_speech_main
#include "v_speech.cpp"
#undef main

namespace {

const std::string kPrompt = "Kerek egy mondatot ekezetek nelkul!\n";

TEST(VSpeech, OnlyCapitalVowelsAreVowels) {
    for (int code = -128; code < 128; ++code) {
        char c = static_cast<char>(code);
        bool expected = c != '\0' && std::strchr("AEIOU", c) != nullptr;
        EXPECT_EQ(onhangzo(c), expected) << "code " << code;
    }
}

TEST(VSpeech, ConvertsTheLineAndWaitsForEnter) {
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {
        {"alma", "AVALMAVA"},
        {"Kerek egy mondatot", "KEVEREVEK EVEGY MOVONDAVATOVOT"},
        {"Szia, hogy vagy?", "SZIVIAVA, HOVOGY VAVAGY?"},
        {"xyz", "XYZ"},
        {"AaEeIiOoUu Yy 42!", "AVAAVAEVEEVEIVIIVIOVOOVOUVUUVU YY 42!"},
        // 8-bit characters (here UTF-8 for a and i with acute) are copied unchanged.
        {"\xc3\xa1rv\xc3\xadz", "\xc3\xa1RV\xc3\xadZ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, std::string(c.typed) + "\n",
                                           kPrompt + c.written + "\n"));
    }
}

TEST(VSpeech, EmptyLineEndsAtOnceWithAnEmptyResult) {
    EXPECT_TRUE(console::EndsWithoutWaiting(DEMO_PROGRAM, "\n", kPrompt + "\n",
                                            console::milliseconds(3000)));
}

// 127 vowels are the longest result: three characters for each, 381 in all.
TEST(VSpeech, FullLineOfVowelsGivesTheWholeResult) {
    std::string result;
    for (int i = 0; i < 127; ++i) result += "AVA";
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, std::string(127, 'a') + "\n",
                                       kPrompt + result + "\n"));
}

// Only 127 characters are converted. The closing ignore takes up to 100 characters, so a
// rest of up to 99 characters goes with its line end and the last read waits; a longer rest
// leaves characters that the last read takes at once.
TEST(VSpeech, LongerLineConvertsTheFirst127Characters) {
    const std::string head = std::string(126, 'x') + "e";
    const std::string converted = std::string(126, 'X') + "EVE";
    const struct {
        size_t rest;
        bool waits;
    } cases[] = {{1, true}, {23, true}, {99, true}, {100, false}, {150, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("rest of " + std::to_string(c.rest));
        console::Session s(DEMO_PROGRAM);
        s.send(head + std::string(c.rest, 'o') + "\n");
        EXPECT_EQ(s.waiting(), c.waits);
        EXPECT_EQ(s.out(), kPrompt + converted + "\n");
        if (c.waits) s.send("\n");
        auto r = s.finish();
        EXPECT_TRUE(r.exited) << r;
        EXPECT_EQ(r.exit_code, 0);
    }
}

TEST(VSpeech, LineWithoutLineEndIsConverted) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "alma", kPrompt + "AVALMAVA\n"));
}

TEST(VSpeech, NoLineAtAllIsBadInput) {
    EXPECT_TRUE(console::RefusesInput(DEMO_PROGRAM, "", /*close_input=*/true, kPrompt,
                                      "Hibas bemenet: egy sor szoveget kell megadni.\n"));
}

}  // namespace
