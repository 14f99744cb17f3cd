// Tests a demo that sorts integers and names with the C library's qsort. The dialogue tests
// compare the program's whole output; the others call its comparison functions icmp and scmp, in
// reach because the source is included with main renamed. icmp is checked both alone and through
// qsort, scmp through qsort on rows of 20 characters.
#define main qsort_demo_main
#include "qsort_demo.cpp"
#undef main

#include "dialogue.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// ---- The program's dialogue -------------------------------------------------------------

const std::string kOutput =
    "0\n1\n3\n6\n7\n"
    "Arvel Quenby\n"
    "Corwin Dalby\n"
    "Ivor Pellam\n";

TEST(QsortDemo, PrintsBothSortedListsThenWaitsForEnter) {
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "", kOutput));
}

TEST(QsortDemo, EndOfInputEndsTheWait) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "", kOutput));
}

// ---- The comparison functions -----------------------------------------------------------

int sign(int x) {
    // A comparison function may return any positive or negative number, so results are reduced to
    // 1, 0 or -1 before they are compared; -5 gives 0 - 1 = -1.
    return (x > 0) - (x < 0);
}

TEST(QsortCompare, IcmpGivesTheSignOfTheOrder) {
    struct Case {
        int a, b, sign;
    };
    const Case cases[] = {{0, 0, 0}, {3, 7, -1}, {7, 3, 1}, {-5, 2, -1}, {2, -5, 1}, {-4, -4, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(sign(icmp(&c.a, &c.b)), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(QsortCompare, IcmpSortsAnyOrderAscending) {
    const std::vector<std::vector<int>> cases = {
        {7, 6, 3, 1, 0}, {0, 1, 3, 6, 7}, {5, -2, 5, 0, -9, 3}, {1}};
    // Each case is copied, since qsort sorts in place and the list is const.
    for (auto v : cases) {
        std::vector<int> expected = v;
        std::sort(expected.begin(), expected.end());
        std::qsort(v.data(), v.size(), sizeof(int), icmp);
        EXPECT_EQ(v, expected);
    }
}

// Sorts rows of 20 characters with scmp and returns them as strings.
std::vector<std::string> sorted_rows(std::vector<std::string> names) {
    // The arrays lie one after another in memory, giving qsort a single block of 20-byte elements.
    std::vector<std::array<char, 20>> rows(names.size());
    for (size_t i = 0; i < names.size(); i++) {
        // copy adds no terminator, so the zeros filled in here end the string. Names may therefore
        // have at most 19 characters.
        rows[i].fill('\0');
        names[i].copy(rows[i].data(), names[i].size());
    }
    std::qsort(rows.data(), rows.size(), 20, scmp);
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.data());
    return out;
}

TEST(QsortCompare, ScmpOrdersRowsByCharacterCode) {
    using Rows = std::vector<std::string>;
    // Lower case comes after every capital; a prefix comes before the longer name.
    EXPECT_EQ(sorted_rows({"ivor", "Ivor Pellam", "Zed", "Ivor"}),
              (Rows{"Ivor", "Ivor Pellam", "Zed", "ivor"}));
    EXPECT_EQ(sorted_rows({"Corwin Dalby", "Arvel Quenby", "Ivor Pellam"}),
              (Rows{"Arvel Quenby", "Corwin Dalby", "Ivor Pellam"}));
    // An empty row starts with the zero character and so comes before every letter.
    EXPECT_EQ(sorted_rows({"B", "", "A"}), (Rows{"", "A", "B"}));
    // A full row of 19 letters stays whole when rows move.
    EXPECT_EQ(sorted_rows({"Ssssssssssssssssss9", "Aaaaaaaaaaaaaaaaaa1"}),
              (Rows{"Aaaaaaaaaaaaaaaaaa1", "Ssssssssssssssssss9"}));
}

}  // namespace
