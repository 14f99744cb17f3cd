#include "capture_output.h"
#include "console_runner.h"
#include "dialogue.h"
#include "lib.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---- The program's dialogue -------------------------------------------------------------

// Splits one output line of six tab-terminated values; fails the test when it is malformed.
std::vector<int> parse_line(const std::string& line) {
    std::vector<int> values;
    size_t pos = 0;
    while (pos < line.size()) {
        size_t tab = line.find('\t', pos);
        EXPECT_NE(tab, std::string::npos) << "value without its tab: " << console::escaped(line);
        if (tab == std::string::npos) break;
        std::string field = line.substr(pos, tab - pos);
        EXPECT_TRUE(!field.empty() && field.find_first_not_of("0123456789") == std::string::npos)
            << "not a plain decimal: " << console::escaped(field);
        values.push_back(field.empty() ? -1 : std::stoi(field));
        pos = tab + 1;
    }
    return values;
}

// Checks the three lines and returns the values as drawn.
std::vector<int> check_output(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines.size(), 3u) << console::escaped(out);
    EXPECT_FALSE(out.empty());
    if (lines.size() != 3 || out.back() != '\n') {
        ADD_FAILURE() << "not three whole lines: " << console::escaped(out);
        return {};
    }
    const std::vector<int> squares = {0, 1, 4, 9, 16, 25, 36, 49, 64, 81};
    std::vector<int> drawn = parse_line(lines[0]);
    EXPECT_EQ(drawn.size(), 6u) << console::escaped(lines[0]);
    for (int v : drawn) {
        EXPECT_NE(std::find(squares.begin(), squares.end(), v), squares.end())
            << v << " is not the square of 0 to 9";
    }
    std::vector<int> ascending = drawn;
    std::sort(ascending.begin(), ascending.end());
    std::vector<int> descending = drawn;
    std::sort(descending.begin(), descending.end(), std::greater<int>());
    EXPECT_EQ(parse_line(lines[1]), ascending);
    EXPECT_EQ(parse_line(lines[2]), descending);
    return drawn;
}

TEST(SortNamespaceDemo, PrintsDrawnAscendingDescendingThenWaitsForEnter) {
    console::Session s(DEMO_PROGRAM);
    EXPECT_TRUE(s.waiting());
    check_output(s.out());
    EXPECT_TRUE(console::EnterEndsIt(s));
}

TEST(SortNamespaceDemo, EndOfInputEndsTheWait) {
    auto r = console::run(DEMO_PROGRAM);
    EXPECT_EQ(r.exit_code, 0) << r;
    check_output(r.out);
    EXPECT_EQ(r.err, "");
}

// The generator is seeded with the calendar time, so two runs within one second agree.
TEST(SortNamespaceDemo, RunsInTheSameSecondDrawTheSameValues) {
    for (int attempt = 0; attempt < 5; attempt++) {
        std::time_t start = std::time(nullptr);
        auto first = console::run(DEMO_PROGRAM);
        auto second = console::run(DEMO_PROGRAM);
        if (std::time(nullptr) != start) continue;  // the second ran out between them
        EXPECT_EQ(first.out, second.out);
        return;
    }
    GTEST_SKIP() << "no two runs fitted into one second";
}

// Seeded with the same second, the C library's generator gives this test the program's six
// draws: a program that forgot the seed, or drew from fewer than ten numbers, shows otherwise.
TEST(SortNamespaceDemo, FirstLineHoldsTheSquaresOfTheDrawsSeededWithTheTime) {
    if (console::other_c_library()) GTEST_SKIP() << "the programs' rand is not this test's";
    for (int attempt = 0; attempt < 5; attempt++) {
        std::time_t start = std::time(nullptr);
        auto r = console::run(DEMO_PROGRAM);
        if (std::time(nullptr) != start) continue;  // the run may have seen the next second
        std::srand(static_cast<unsigned>(start));
        std::string expected;
        for (int i = 0; i < 6; i++) {
            int draw = std::rand() % 10;
            expected += std::to_string(draw * draw) + '\t';
        }
        EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), expected + '\n') << r;
        return;
    }
    GTEST_SKIP() << "no run fitted into one second";
}

// ---- The library ------------------------------------------------------------------------

// Runs kiir and returns what it wrote to standard output.
std::string kiir_output(const std::vector<int>& v) {
    console::CaptureOutput captured;
    lib::kiir(v.data(), static_cast<int>(v.size()));
    return captured.text();
}

TEST(LibKiir, EveryValueIsFollowedByATab) {
    EXPECT_EQ(kiir_output({9, 49, 0, 81, 9, 25}), "9\t49\t0\t81\t9\t25\t\n");
    EXPECT_EQ(kiir_output({-3}), "-3\t\n");
    EXPECT_EQ(kiir_output({}), "\n");
}

TEST(LibKiir, WritesOnlyTheCountGiven) {
    console::CaptureOutput captured;
    const int t[3] = {1, 2, 3};
    lib::kiir(t, 2);
    lib::kiir(nullptr, 0);  // reads no element
    EXPECT_EQ(captured.text(), "1\t2\t\n\n");
}

// Sorts a heap copy of exactly n elements, so that a read past the end stops the
// sanitizer build, and returns the result.
std::vector<int> sorted_by_rendez(const std::vector<int>& v, bool novekvo) {
    std::unique_ptr<int[]> t(new int[v.size()]);
    std::copy(v.begin(), v.end(), t.get());
    lib::rendez(t.get(), static_cast<int>(v.size()), novekvo);
    return std::vector<int>(t.get(), t.get() + v.size());
}

TEST(LibRendez, SortsBothWays) {
    const std::vector<std::vector<int>> cases = {
        {9, 49, 0, 81, 9, 25},
        {0, 9, 9, 25, 49, 81},  // already ascending
        {81, 49, 25, 9, 9, 0},  // already descending
        {16, 16, 16, 16, 16, 16},
        {3, -7, 2147483647, 0, -2147483647 - 1, 3, 12},
        {2, 1},
        {42},
        {},
    };
    for (const auto& v : cases) {
        std::vector<int> ascending = v;
        std::sort(ascending.begin(), ascending.end());
        std::vector<int> descending = v;
        std::sort(descending.begin(), descending.end(), std::greater<int>());
        EXPECT_EQ(sorted_by_rendez(v, true), ascending);
        EXPECT_EQ(sorted_by_rendez(v, false), descending);
    }
}

TEST(LibRendez, TouchesOnlyTheCountGiven) {
    int t[4] = {5, 4, 3, 2};
    lib::rendez(t, 1, true);
    EXPECT_EQ(std::vector<int>(t, t + 4), (std::vector<int>{5, 4, 3, 2}));
    lib::rendez(t, 3, true);
    EXPECT_EQ(std::vector<int>(t, t + 4), (std::vector<int>{3, 4, 5, 2}));
    lib::rendez(t, 0, false);
    lib::rendez(nullptr, 0, true);  // reads no element
    EXPECT_EQ(std::vector<int>(t, t + 4), (std::vector<int>{3, 4, 5, 2}));
}

}  // namespace
