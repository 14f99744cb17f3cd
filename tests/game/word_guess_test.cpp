#define main word_guess_main
#include "word_guess.cpp"
#undef main

#include "console_runner.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kWords = {
    "tulterheles", "konstruktor",   "destruktor",     "szarmaztatas",
    "programozas", "prototipus",    "osztalypeldany", "sablonkonyvtar",
    "sokalakusag", "peldanyositas", "specializacio",  "egysegbezaras",
};

// The word as shown after the letters in `guessed` have been tried.
std::string mask(const std::string& word, const std::string& guessed) {
    std::string shown = word;
    for (char& c : shown) {
        if (guessed.find(c) == std::string::npos) c = '.';
    }
    return shown;
}

std::string closing(const char* verdict, const std::string& word) {
    return std::string("\n") + verdict + " A keresett szo: \t\t" + word + "\n";
}

// Checks that `rest` is the closing text with one of the twelve words of the given length.
void expect_closing(const std::string& rest, const char* verdict, size_t length) {
    const std::string head = closing(verdict, "");
    ASSERT_GT(rest.size(), head.size()) << console::escaped(rest);
    const std::string word = rest.substr(head.size() - 1, rest.size() - head.size());
    EXPECT_EQ(rest, closing(verdict, word));
    EXPECT_NE(std::find(kWords.begin(), kWords.end(), word), kWords.end()) << word;
    EXPECT_EQ(word.size(), length) << word;
}

// One turn as the program writes it: the display, then the prompt with the guesses left.
struct Turn {
    std::string display;
    int left = 0;
};

const std::string kShow = "\nTalad a titkos szot:\t\t\t";
const std::string kAsk = "\nKerek egy betut! (";
const std::string kLeft = "-szer tevedhetsz): ";

// Reads the turns at the start of `out` and returns the rest, which should be the closing.
std::string read_turns(const std::string& out, std::vector<Turn>& turns) {
    const auto npos = std::string::npos;
    size_t pos = 0;
    while (out.compare(pos, kShow.size(), kShow) == 0) {
        size_t display = pos + kShow.size();
        size_t ask = out.find(kAsk, display);
        if (ask == npos) break;
        size_t count = ask + kAsk.size();
        size_t left = out.find(kLeft, count);
        if (left == npos) break;
        std::string shown = out.substr(display, ask - display);
        std::string digits = out.substr(count, left - count);
        if (shown.find_first_not_of("abcdefghijklmnopqrstuvwxyz.") != npos || digits.empty() ||
            digits.find_first_not_of("0123456789") != npos) {
            break;
        }
        turns.push_back({shown, std::stoi(digits)});
        pos = left + kLeft.size();
    }
    return out.substr(pos);
}

// A game in progress: each call hands back what the program wrote since the last one,
// once it sits waiting for the next line.
class Game {
public:
    Game() : s_(DEMO_PROGRAM) {}
    std::string next() {
        EXPECT_TRUE(s_.waiting()) << console::escaped(s_.out());
        std::string chunk = s_.out().substr(seen_);
        seen_ = s_.out().size();
        return chunk;
    }
    std::string type(const std::string& line) {
        s_.send(line);
        return next();
    }
    Turn turn(const std::string& chunk) {
        std::vector<Turn> turns;
        std::string rest = read_turns(chunk, turns);
        EXPECT_EQ(turns.size(), 1u) << console::escaped(chunk);
        EXPECT_EQ(rest, "") << console::escaped(chunk);
        return turns.empty() ? Turn() : turns[0];
    }
    console::Session& session() { return s_; }

private:
    console::Session s_;
    size_t seen_ = 0;
};

// ---- Playing the game -------------------------------------------------------------------

// Plays to win: only words that fit the display stay candidates, and the next letter comes
// from the first of them, so every wrong guess rules a candidate out.
TEST(WordGuess, ReadsTheDotsNarrowsTheWordsAndWins) {
    Game g;
    Turn t = g.turn(g.next());
    EXPECT_EQ(t.left, N_TEVES_BETU);
    ASSERT_EQ(t.display.find_first_not_of('.'), std::string::npos) << t.display;
    std::vector<std::string> candidates;
    for (const auto& w : kWords) {
        if (w.size() == t.display.size()) candidates.push_back(w);
    }
    ASSERT_FALSE(candidates.empty()) << "no word has " << t.display.size() << " letters";

    std::string guessed;
    int left = N_TEVES_BETU;
    std::string chunk;
    for (int turns = 0;; turns++) {
        ASSERT_LT(turns, 26) << "the game does not end";
        const std::string& target = candidates.front();
        char c = *std::find_if(target.begin(), target.end(),
                               [&](char x) { return guessed.find(x) == std::string::npos; });
        const std::string before = mask(target, guessed);
        guessed += c;
        chunk = g.type(std::string(1, c) + "\n");
        if (chunk.compare(0, 12, "\nKITALALTAD!") == 0) break;

        t = g.turn(chunk);
        if (t.display == before) left--;
        EXPECT_EQ(t.left, left) << "after " << guessed;
        candidates.erase(
            std::remove_if(candidates.begin(), candidates.end(),
                           [&](const std::string& w) { return mask(w, guessed) != t.display; }),
            candidates.end());
        ASSERT_FALSE(candidates.empty()) << "no word fits " << t.display << " after " << guessed;
    }
    // Won: the word is the one candidate now fully revealed.
    std::vector<std::string> solved;
    for (const auto& w : candidates) {
        if (mask(w, guessed) == w) solved.push_back(w);
    }
    ASSERT_EQ(solved.size(), 1u) << "guessed " << guessed;
    EXPECT_EQ(chunk, closing("KITALALTAD!", solved[0]));
    EXPECT_TRUE(console::EnterEndsIt(g.session()));
}

TEST(WordGuess, SevenLettersThatNoWordContainsLose) {
    Game g;
    Turn first = g.turn(g.next());
    const std::string letters = "fjqwxFQ";
    std::string chunk;
    for (size_t i = 0; i < letters.size(); i++) {
        chunk = g.type(std::string(1, letters[i]) + "\n");
        if (i + 1 < letters.size()) {
            Turn t = g.turn(chunk);
            EXPECT_EQ(t.display, first.display);
            EXPECT_EQ(t.left, N_TEVES_BETU - 1 - static_cast<int>(i));
        }
    }
    EXPECT_EQ(first.left, 7);
    // The last prompt showed 1; the seventh miss ends the game with the word shown.
    expect_closing(chunk, "SIKERTELEN!", first.display.size());
    EXPECT_TRUE(console::EnterEndsIt(g.session()));
}

TEST(WordGuess, OnlyTheFirstNonBlankCharacterOfALineCounts) {
    Game g;
    Turn first = g.turn(g.next());
    // Empty and blank lines are no turn: the program goes on waiting.
    EXPECT_EQ(g.type("\n"), "");
    EXPECT_EQ(g.type(" \t \n\n"), "");
    // Only the x counts: the vowels after it, which every word has, reveal nothing.
    Turn t = g.turn(g.type("\t x aeiou\n"));
    EXPECT_EQ(t.display, first.display);
    EXPECT_EQ(t.left, 6);
    // A hit on the first letter reveals that letter alone.
    t = g.turn(g.type("  eaiou\n"));
    EXPECT_EQ(t.display.find_first_not_of(".e"), std::string::npos) << t.display;
    const bool hit = t.display != first.display;
    EXPECT_EQ(t.left, hit ? 6 : 5);
    // At most 100 characters after the one read are dropped; the rest are read next turn.
    std::vector<Turn> turns;
    std::string rest = read_turns(g.type("f" + std::string(100, 'j') + "q\n"), turns);
    EXPECT_EQ(rest, "");
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(turns[0].left, t.left - 1);
    EXPECT_EQ(turns[1].left, t.left - 2);
}

TEST(WordGuess, EndOfInputLosesTheGame) {
    auto r = console::run(DEMO_PROGRAM);
    EXPECT_TRUE(r.exited) << r;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");
    std::vector<Turn> turns;
    std::string rest = read_turns(r.out, turns);
    ASSERT_EQ(turns.size(), 7u) << r;
    for (int i = 0; i < 7; i++) {
        EXPECT_EQ(turns[i].left, 7 - i);
        EXPECT_EQ(turns[i].display, turns[0].display);
    }
    expect_closing(rest, "SIKERTELEN!", turns[0].display.size());
}

// A letter read just before the end of input counts once; each turn after it is a miss.
TEST(WordGuess, EndOfInputAfterALetterStillEnds) {
    auto r = console::run(DEMO_PROGRAM, "a");
    EXPECT_EQ(r.exit_code, 0) << r;
    std::vector<Turn> turns;
    std::string rest = read_turns(r.out, turns);
    ASSERT_GE(turns.size(), 7u) << r;
    EXPECT_EQ(turns.back().left, 1);
    expect_closing(rest, "SIKERTELEN!", turns[0].display.size());
}

// ---- Revealing letters ------------------------------------------------------------------

class Reveal : public ::testing::Test {
protected:
    void start(const char* word) {
        std::strcpy(szo, word);
        size_t n = std::strlen(word);
        std::memset(outstr, '.', n);
        outstr[n] = '\0';
    }
};

TEST_F(Reveal, PlaysTheExampleGame) {
    struct Step {
        char c;
        int revealed;
        const char* shown;
    };
    const Step steps[] = {
        {'o', 2, "..o.o....."}, {'t', 2, "..otot...."}, {'a', 0, "..otot...."},
        {'p', 2, "p.otot.p.."}, {'o', 0, "p.otot.p.."}, {'i', 1, "p.ototip.."},
        {'r', 1, "prototip.."}, {'u', 1, "prototipu."}, {'s', 1, "prototipus"},
    };
    start("prototipus");
    for (const Step& st : steps) {
        EXPECT_EQ(BetuEllenorzes(st.c), st.revealed) << st.c;
        EXPECT_STREQ(outstr, st.shown) << st.c;
    }
}

TEST_F(Reveal, AllOccurrencesAtOnce) {
    start("szarmaztatas");
    EXPECT_EQ(BetuEllenorzes('a'), 4);
    EXPECT_STREQ(outstr, "..a..a..a.a.");
    start("egysegbezaras");
    EXPECT_EQ(BetuEllenorzes('e'), 3);
    EXPECT_STREQ(outstr, "e...e..e.....");
}

TEST_F(Reveal, RevealedUpperCaseOrMissingLettersGiveZero) {
    start("konstruktor");
    EXPECT_EQ(BetuEllenorzes('k'), 2);
    for (char c : {'k', 'K', 'O', 'x', '.', '\0'}) {
        EXPECT_EQ(BetuEllenorzes(c), 0) << static_cast<int>(c);
        EXPECT_STREQ(outstr, "k......k...");
    }
}

TEST(WordTable, HoldsTheTwelveWords) {
    for (int i = 0; i < N_SZAVAK; i++) {
        EXPECT_EQ(szavak[i], kWords[i]) << "row " << i;
        EXPECT_LT(std::strlen(szavak[i]), static_cast<size_t>(SZO_MAX_HOSSZ));
    }
}

}  // namespace
