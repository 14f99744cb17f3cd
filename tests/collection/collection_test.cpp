// What a learner relies on for every program of the collection alike: it ends by itself with
// the exit code its rules give, writes to standard error only where they say so, and no input
// whatever makes it hang or crash. One table row per program; the inputs of the bad-input
// sweep are generated from the values the row says its dialogue reads. Bad input, as each kind
// of value below makes it, ends the program with one line on standard error that begins
// "Hibas bemenet", exit code 1 and no final wait, on every platform alike; a floating-point
// number that is not finite (nan, inf) is bad input too.
#include "console_runner.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What a program reads, and so what it must make of an entry that is missing or unreadable.
enum Kind {
    Integer,   // an int or a long
    Real,      // a double, which must be finite
    Complex,   // a line of two doubles, a+bi: a line that yields no two finite ones is 0+0i
    Text,      // a line of any text, which must be there
    Word,      // a word of at most 31 characters, which must be there
    Operator,  // one character, with a number behind it on the same line
    Free,      // any character or line, or none at all: the program's own rules say what follows
};

struct Value {
    Kind kind;
    const char* typed;  // what the main dialogue types for it, on a line of its own
};

struct Program {
    const char* name;
    std::vector<Value> values;  // what the main dialogue reads, in order
    const char* tail;           // typed after the values: the Enter of the final wait, if any
};

// The main dialogue of every program, from its own tests. Each ends with exit code 0 and
// writes nothing to standard error.
const std::vector<Program> kPrograms = {
    {"owning_array_demo", {}, "\n"},
    {"string_cursor_demo", {}, "\n"},
    {"checked_array_demo", {}, "\n"},
    {"int_stack_demo", {}, "\n"},
    {"quadratic_demo", {{Real, "2"}, {Real, "-3"}, {Real, "-2"}}, "\n"},
    // Ends at a zero dividend, without a final wait.
    {"guarded_division", {{Integer, "7"}, {Integer, "2"}, {Integer, "0"}, {Integer, "5"}}, ""},
    // A size that succeeds: the sanitizers and valgrind stop a failing allocation themselves.
    {"alloc_failure_demo", {{Integer, "5000000"}}, "\n"},
    {"complex_io_demo", {{Complex, "3+4i"}}, "\n"},
    {"complex_convert_demo", {}, "\n"},
    {"multi_base_demo", {}, "\n"},
    {"virtual_demo", {}, "\n"},
    {"two_type_template_demo", {}, "\n"},
    {"nontype_template_demo", {}, "\n"},
    {"cofactor_demo", {}, "\n"},
    {"tabulate_demo", {}, "\n\n"},
    {"Gyok", {{Real, "2"}}, "\n"},
    {"identitasm", {}, "\n"},
    // clang-format off
    {"vector_scale_demo", {{Integer, "1"}, {Integer, "2"}, {Integer, "3"}, {Integer, "4"},
                           {Integer, "5"}, {Integer, "6"}, {Integer, "7"}, {Integer, "8"},
                           {Integer, "9"}, {Integer, "10"}}, "\n"},
    // clang-format on
    {"transform_demo", {}, "\n"},
    {"overload_sum_demo", {}, "\n"},
    {"angle_units_demo", {}, ""},  // reads and writes nothing
    {"bisect", {}, "\n"},
    {"sort_namespace_demo", {}, "\n"},
    {"qsort_demo", {}, "\n"},
    {"Romai", {}, "\n\n\n"},  // two pauses and the final wait
    {"cipher_demo", {{Text, "alma fa"}}, "\n"},
    {"v_speech", {{Text, "Kerek egy mondatot"}}, "\n"},
    {"onh", {{Text, "Kerem a szoveget"}}, "\n\n"},
    {"digit_reverse", {{Integer, "12030"}}, "\n"},
    // Characters in pairs until q; end of input ends it too.
    {"char_bits_demo", {{Free, "A"}, {Free, "q"}}, ""},
    {"key_demo", {{Free, "a"}}, "\n"},
    {"product_demo", {{Word, "alma"}, {Integer, "3"}, {Real, "2.5"}}, "\n"},
    {"string_at_demo", {}, "\n"},
    // Seven letters that no word holds lose the game; a failed read is a wrong guess.
    {"word_guess",
     {{Free, "f"}, {Free, "j"}, {Free, "q"}, {Free, "w"}, {Free, "x"}, {Free, "F"}, {Free, "Q"}},
     "\n"},
    {"clock_demo", {}, "\n"},
    {"manipulator_demo", {{Integer, "25"}}, "\n"},
    {"jatekt", {}, "\n"},
    {"banner_demo", {}, "\n"},
    {"digit_triangle", {}, "\n"},
    {"calc_if_demo", {{Real, "3"}, {Operator, "+"}, {Real, "4"}}, "\n"},
    {"calc_switch_demo", {{Real, "3"}, {Operator, "+"}, {Real, "4"}}, "\n"},
    {"grade_demo", {{Integer, "70"}}, "\n"},
    {"water_state_demo", {{Real, "100"}}, "\n"},
    {"count_down_sum", {}, "\n"},
    {"count_up_sum", {}, "\n"},
    {"divisor_search", {}, "\n"},
};

// A program ends within a few seconds; under a launcher such as valgrind it runs far slower.
const console::milliseconds kLimit{std::getenv("DEMO_LAUNCHER") ? 60000 : 5000};
// Output for a megabyte of input (char_bits_demo writes a line for every two bytes) may take
// some seconds more on a busy machine or under the sanitizers.
const console::milliseconds kSweepLimit{30000};

std::string path_of(const Program& p) {
    return std::string(DEMO_BIN) + "/" + p.name;
}

// The values typed one per line, from the first up to (not including) value `end`.
std::string typed(const Program& p, size_t begin, size_t end) {
    std::string input;
    for (size_t i = begin; i < end; ++i) input += std::string(p.values[i].typed) + "\n";
    return input;
}

std::string main_input(const Program& p) {
    return typed(p, 0, p.values.size()) + p.tail;
}

// How a run must end: normally, as the main dialogue does, or by the bad-input rule.
enum class End { Normal, BadInput };

End when_missing(Kind kind) {
    return kind == Free || kind == Complex ? End::Normal : End::BadInput;
}

// What a program makes of an entry of the sweep in place of a value. No entry is a number;
// where text is read, any text will do; a word has at most 31 characters, and every entry is
// longer; behind an operator, the rest of the line stands where a number belongs.
End when_unreadable(Kind kind) {
    return kind == Text || kind == Free || kind == Complex ? End::Normal : End::BadInput;
}

struct Entry {
    const char* what;
    std::string typed;
};

std::vector<Entry> unreadable_entries(Kind kind) {
    std::string high;
    for (int c = 128; c <= 255; ++c) high += static_cast<char>(c);
    std::vector<Entry> entries = {
        {"a line of a megabyte", std::string(1 << 20, '9')},
        {"zero bytes", std::string(64, '\0')},
        {"bytes 128..255", high},
    };
    if (kind == Integer) {
        entries.push_back({"text", "abc"});
        entries.push_back({"above the range", "99999999999999999999"});
        entries.push_back({"below the range", "-99999999999999999999"});
    } else if (kind == Real) {
        entries.push_back({"text", "abc"});
        entries.push_back({"above the range", "1e999"});
        entries.push_back({"below the range", "-1e999"});
    }
    return entries;
}

// The result for a failure message, with at most the end of a long output.
std::string shown(console::Result r) {
    const size_t keep = 300;
    if (r.out.size() > keep) r.out = "..." + r.out.substr(r.out.size() - keep);
    std::ostringstream os;
    os << r;
    return os.str();
}

// One line that begins "Hibas bemenet", and nothing else.
bool one_bad_input_line(const std::string& err) {
    return err.rfind("Hibas bemenet", 0) == 0 && err.find('\n') == err.size() - 1;
}

void expect_end(const console::Result& r, End end) {
    ASSERT_FALSE(r.timed_out) << "still running at the time limit" << shown(r);
    ASSERT_TRUE(r.exited) << shown(r);
    if (end == End::Normal) {
        EXPECT_EQ(r.exit_code, 0) << shown(r);
        EXPECT_EQ(r.err, "") << shown(r);
    } else {
        EXPECT_EQ(r.exit_code, 1) << shown(r);
        EXPECT_TRUE(one_bad_input_line(r.err)) << shown(r);
    }
}

// Names the row in messages and in the test list (ctest shows it in place of the row's index),
// instead of its bytes.
void PrintTo(const Program& p, std::ostream* os) {
    *os << p.name;
}

// ---- Every program: input closed at once, and its main dialogue ----------------------------

class EveryProgram : public ::testing::TestWithParam<Program> {};

TEST_P(EveryProgram, EndsByItselfWithItsExitCodeAndStandardError) {
    const Program& p = GetParam();
    {
        SCOPED_TRACE("input closed at once");
        auto r = console::run(path_of(p), "", kLimit);
        expect_end(r, p.values.empty() ? End::Normal : when_missing(p.values[0].kind));
    }
    {
        // Standard input stays open: the input typed must be all the program waits for.
        SCOPED_TRACE("main dialogue: \"" + console::escaped(main_input(p)) + "\"");
        auto r = console::run_open(path_of(p), main_input(p), kLimit);
        expect_end(r, End::Normal);
    }
}

INSTANTIATE_TEST_SUITE_P(Collection, EveryProgram, ::testing::ValuesIn(kPrograms));

// Every program that is built has its row.
TEST(Collection, TableHasOneRowPerProgram) {
    std::set<std::string> built, rows;
    std::istringstream names(DEMO_PROGRAMS);
    for (std::string name; std::getline(names, name, ',');) built.insert(name);
    for (const Program& p : kPrograms) EXPECT_TRUE(rows.insert(p.name).second) << p.name;
    EXPECT_EQ(rows, built);
}

// ---- The bad-input sweep over every program that reads values -----------------------------

class ReadingProgram : public ::testing::TestWithParam<Program> {};

TEST_P(ReadingProgram, EndOfInputBeforeEachValue) {
    const Program& p = GetParam();
    // Before the first value, that is input closed at once, is a case of the table above.
    for (size_t k = 1; k <= p.values.size(); ++k) {
        std::string input = typed(p, 0, k);
        SCOPED_TRACE("input \"" + console::escaped(input) + "\", then its end");
        auto r = console::run(path_of(p), input, kSweepLimit);
        expect_end(r, k < p.values.size() ? when_missing(p.values[k].kind) : End::Normal);
    }
}

TEST_P(ReadingProgram, UnreadableEntryInPlaceOfEachValue) {
    const Program& p = GetParam();
    for (size_t k = 0; k < p.values.size(); ++k) {
        for (const Entry& e : unreadable_entries(p.values[k].kind)) {
            SCOPED_TRACE("value " + std::to_string(k + 1) + " replaced by " + e.what);
            std::string input = typed(p, 0, k) + e.typed + "\n";
            if (when_unreadable(p.values[k].kind) == End::BadInput) {
                // Standard input stays open: the program must stop without waiting.
                expect_end(console::run_open(path_of(p), input, kSweepLimit), End::BadInput);
            } else {
                // Accepted: the dialogue goes on with the rest of its input.
                input += typed(p, k + 1, p.values.size()) + p.tail;
                expect_end(console::run(path_of(p), input, kSweepLimit), End::Normal);
            }
        }
    }
}

std::vector<Program> reading_programs() {
    std::vector<Program> reading;
    for (const Program& p : kPrograms) {
        if (!p.values.empty()) reading.push_back(p);
    }
    return reading;
}

INSTANTIATE_TEST_SUITE_P(Collection, ReadingProgram, ::testing::ValuesIn(reading_programs()));

// ---- Values that are not finite, in place of every floating-point value -------------------

// Texts that one standard library reads as not-a-number or an infinity and another refuses as
// no number at all; either way, every program must give the same answer. (Some platforms read
// "infinity" only in part, and the rest of it then spoils the read.)
const char* const kNotFinite[] = {"nan", "NaN", "-nan", "inf", "+INF", "-inf", "infinity"};

class FloatReadingProgram : public ::testing::TestWithParam<Program> {};

TEST_P(FloatReadingProgram, NotFiniteValueIsNoNumber) {
    const Program& p = GetParam();
    for (size_t k = 0; k < p.values.size(); ++k) {
        for (const char* text : kNotFinite) {
            SCOPED_TRACE("value " + std::to_string(k + 1) + " replaced by " + text);
            if (p.values[k].kind == Real) {
                // Refused as soon as it is read, with standard input left open.
                std::string input = typed(p, 0, k) + text + "\n";
                expect_end(console::run_open(path_of(p), input, kLimit), End::BadInput);
            } else if (p.values[k].kind == Complex) {
                // Either part alone spoils the line, which then counts as 0+0i.
                for (const std::string& line :
                     {text + std::string(" 4"), "3 " + std::string(text)}) {
                    SCOPED_TRACE("line \"" + line + "\"");
                    std::string input =
                        typed(p, 0, k) + line + "\n" + typed(p, k + 1, p.values.size()) + p.tail;
                    auto r = console::run(path_of(p), input, kLimit);
                    expect_end(r, End::Normal);
                    EXPECT_NE(r.out.find("0+0i"), std::string::npos) << shown(r);
                }
            }
        }
    }
}

bool reads_floating_point(const Program& p) {
    for (const Value& v : p.values) {
        if (v.kind == Real || v.kind == Complex) return true;
    }
    return false;
}

std::vector<Program> float_reading_programs() {
    std::vector<Program> reading;
    for (const Program& p : kPrograms) {
        if (reads_floating_point(p)) reading.push_back(p);
    }
    return reading;
}

INSTANTIATE_TEST_SUITE_P(Collection, FloatReadingProgram,
                         ::testing::ValuesIn(float_reading_programs()));

}  // namespace
