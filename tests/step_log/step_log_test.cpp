// The log of steps as the page reads it: which call each place is in, told from frame bases
// alone; which places are a new step and which are further into the last one; the limit; the
// program's call to the page at the entry that the page asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// step_log.c's own, built here as C++.
struct step_log;
step_log* demos_step_log(void);
unsigned demos_step_at(unsigned place, unsigned base, unsigned line, unsigned func);
int demos_steps(void);

namespace {

// The log's words as the page reads them (see the header of struct step_log).
enum Field {
    LIMIT,
    CALL_AT,
    ENTRIES,
    COUNT,
    CALLS,
    STEPS_USED,
    CALLS_USED,
    STOPPED,
    SKIPPED,
    AT_PLACE,
    AT_BASE,
    HEADER
};
constexpr unsigned LOG_STEPS = 4096;
constexpr unsigned LOG_CALLS = 4096;

unsigned* words() {
    return reinterpret_cast<unsigned*>(demos_step_log());
}

struct Step {
    unsigned place, call, entry;
};
struct Call {
    unsigned func, base, parent, depth, caller_step, first_step;
};

// What the page has read, and how it answers.
std::vector<Step> steps;
std::vector<Call> calls;
std::vector<unsigned> calls_to_page;  // the entry at each call
int answer = 0;

void read_log() {
    unsigned* w = words();
    const unsigned* s = w + HEADER;
    for (unsigned i = 0; i < w[STEPS_USED]; i++)
        steps.push_back({s[i], s[LOG_STEPS + i], s[2 * LOG_STEPS + i]});
    const unsigned* c = s + 3 * LOG_STEPS;
    for (unsigned i = 0; i < w[CALLS_USED]; i++)
        calls.push_back({c[i], c[LOG_CALLS + i], c[2 * LOG_CALLS + i], c[3 * LOG_CALLS + i],
                         c[4 * LOG_CALLS + i], c[5 * LOG_CALLS + i]});
    w[STEPS_USED] = 0;
    w[CALLS_USED] = 0;
}

// The places of a fake program: main (framed), f (framed, recursive) and g (keeps no frame of
// its own), with the line of each.
enum Func { MAIN, F, G };
struct Place {
    unsigned index, line;
    Func func;
};
constexpr Place MAIN_2{0, 2, MAIN}, MAIN_3{1, 3, MAIN}, F_7{2, 7, F}, F_8{3, 8, F}, G_12{4, 12, G},
    MAIN_3_MORE{5, 3, MAIN};

// The place's call, as the stepper puts it into the program: made when its countdown ends.
unsigned countdown = 1;
void at(Place place, unsigned base) {
    if (--countdown == 0)
        countdown = demos_step_at(place.index, base, place.line,
                                  place.func * 2 + (place.func == G ? 1 : 0));
}

class StepLog : public ::testing::Test {
protected:
    // Each test runs as a program of its own would: the log as the program starts.
    void SetUp() override {
        std::fill(reinterpret_cast<char*>(words()),
                  reinterpret_cast<char*>(words()) + sizeof(unsigned) * HEADER, 0);
        words()[LIMIT] = 1000;
        words()[CALL_AT] = 0xffffffffu;
        countdown = 1;
        reset_calls();
        steps.clear();
        calls.clear();
        calls_to_page.clear();
        answer = 0;
    }
    static void reset_calls();
};

}  // namespace

// The page's side: it reads the log when the program calls.
int demos_steps(void) {
    calls_to_page.push_back(words()[ENTRIES] - 1);
    read_log();
    return answer;
}

void StepLog::reset_calls() {
    // The calls under way, after the page's header and columns: none, and no last line.
    unsigned* own = words() + HEADER + 3 * LOG_STEPS + 6 * LOG_CALLS;
    const unsigned depth_max = 1u << 16;
    own[4 * depth_max] = 0;                // depth
    own[4 * depth_max + 1] = 0xffffffffu;  // last line
}

TEST_F(StepLog, CallsRecursionAFramelessCallReturnsAndAnUnwindingAreToldFromFrameBases) {
    at(MAIN_2, 1000);
    at(F_7, 900);      // f
    at(F_7, 800);      // f again, recursively
    at(F_8, 800);      //
    at(G_12, 800);     // g, which keeps no frame, called from the inner f
    at(F_8, 900);      // back in the outer f: the inner f and g are gone
    at(F_7, 700);      // a new call of f
    at(MAIN_3, 1000);  // main again, as after an exception that left every f
    read_log();
    ASSERT_EQ(steps.size(), 8u);
    std::vector<unsigned> call_of, depth;
    for (const Step& s : steps) {
        call_of.push_back(s.call);
        depth.push_back(calls[s.call].depth);
    }
    EXPECT_EQ(call_of, (std::vector<unsigned>{0, 1, 2, 2, 3, 1, 4, 0}));
    EXPECT_EQ(depth, (std::vector<unsigned>{0, 1, 2, 2, 3, 1, 2, 0}));
    ASSERT_EQ(calls.size(), 5u);
    // Each call: its caller, and the caller's step that made it; its first step.
    std::vector<unsigned> parent, caller_step, first_step;
    for (const Call& c : calls) {
        parent.push_back(c.parent);
        caller_step.push_back(c.caller_step);
        first_step.push_back(c.first_step);
    }
    const unsigned none = 0xffffffffu;
    EXPECT_EQ(parent, (std::vector<unsigned>{none, 0, 1, 2, 1}));
    EXPECT_EQ(caller_step, (std::vector<unsigned>{none, 0, 1, 3, 5}));
    EXPECT_EQ(first_step, (std::vector<unsigned>{0, 1, 2, 4, 6}));
    EXPECT_EQ(calls[3].func, unsigned{G});
    EXPECT_EQ(calls[3].base, 800u);
}

TEST_F(StepLog, AFurtherPlaceOfTheSameLineIsTheSameStepAPlacePassedAgainIsANewOne) {
    at(MAIN_2, 1000);
    at(MAIN_3, 1000);
    at(MAIN_3_MORE, 1000);  // line 3, further on: the same step
    at(MAIN_3, 1000);       // line 3 from its start again: a loop's next turn
    at(F_7, 900);           // a call from line 3
    at(MAIN_3_MORE, 1000);  // back on line 3 after the call: a step of its own
    read_log();
    std::vector<unsigned> places, entries;
    for (const Step& s : steps) {
        places.push_back(s.place);
        entries.push_back(s.entry);
    }
    EXPECT_EQ(places, (std::vector<unsigned>{0, 1, 1, 2, 5}));
    EXPECT_EQ(entries, (std::vector<unsigned>{0, 1, 3, 4, 5}));
}

TEST_F(StepLog, TheLimitStopsTheRecordingNotTheProgramWhichCallsThePageAtTheEntryAskedFor) {
    words()[LIMIT] = 3;
    words()[CALL_AT] = 7;
    for (int i = 0; i < 10; i++) at(i % 2 ? MAIN_3 : MAIN_2, 1000);
    read_log();
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_EQ(words()[STOPPED], 1u);
    // Past the limit the program counts the places down to the entry asked for by itself.
    EXPECT_EQ(calls_to_page, (std::vector<unsigned>{7}));
    EXPECT_EQ(words()[ENTRIES] + words()[SKIPPED], 10u + countdown - 1);
}

TEST_F(StepLog, AReplayRecordsNothingAndCallsThePageAtItsStepsEntryAlone) {
    words()[LIMIT] = 0;
    words()[CALL_AT] = 5000;
    for (int i = 0; i < 6000; i++) at(i % 2 ? MAIN_3 : MAIN_2, 1000);
    read_log();
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(calls_to_page, (std::vector<unsigned>{5000}));
    // The place and frame base that the entry asked for had: a replay checks that it is there.
    EXPECT_EQ(words()[AT_PLACE], MAIN_2.index);
    EXPECT_EQ(words()[AT_BASE], 1000u);
}

TEST_F(StepLog, AFullLogCallsThePageAndStartsAgain) {
    words()[LIMIT] = 1000000;
    for (unsigned i = 0; i < LOG_STEPS + 10; i++) at(i % 2 ? MAIN_3 : MAIN_2, 1000);
    read_log();
    EXPECT_EQ(calls_to_page.size(), 1u);
    ASSERT_EQ(steps.size(), LOG_STEPS + 10);
    EXPECT_EQ(steps.back().entry, LOG_STEPS + 9);
}

TEST_F(StepLog, ThePageStopsTheProgramByATrap) {
    words()[CALL_AT] = 2;
    answer = 1;
    EXPECT_DEATH(
        {
            for (int i = 0; i < 5; i++) at(MAIN_2, 1000);
        },
        "");
}
