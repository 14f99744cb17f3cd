// Tests two binary searches, the iterative bisecti and the recursive bisectr, against each other
// and against known indexes, along with bk, which searches a given part of the array. The source
// is included with main renamed so that all three can be called directly, while the dialogue tests
// run the whole program. Both searches must return the same index even among equal values or in an
// unsorted array, so a change to how one picks its middle or narrows its range has to be made in
// the other too.
#define main bisect_main
#include "bisect.cpp"
#undef main

#include "dialogue.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---- The program's dialogue -------------------------------------------------------------

const std::string kOutput =
    "\n"
    "Az index         :    0   1   2   3   4   5   6   7   8   9  10  11\n"
    "A rendezett tomb :    1   4   7   8   9  12  17  23  25  27  31  35\n"
    "\n"
    "Iteracioval:\n"
    "  5 indexe: -1\n"
    " 12 indexe: 5\n"
    " 23 indexe: 7\n"
    "  1 indexe: 0\n"
    " 35 indexe: 11\n"
    "\n"
    "Rekurzioval:\n"
    "  5 indexe: -1\n"
    " 12 indexe: 5\n"
    " 23 indexe: 7\n"
    "  1 indexe: 0\n"
    " 35 indexe: 11\n";

TEST(Bisect, PrintsBothSearchesThenWaitsForEnter) {
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "", kOutput));
}

TEST(Bisect, EndOfInputEndsTheWait) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "", kOutput));
}

// ---- The two searches -------------------------------------------------------------------

// The array lives on the heap with exactly its own size, so that a read one past its end
// stops the sanitizer build.
std::unique_ptr<int[]> exact_copy(const std::vector<int>& v) {
    // The vector's own buffer may have spare capacity, where a read past the last element could go
    // unnoticed.
    std::unique_ptr<int[]> t(new int[v.size()]);
    for (size_t i = 0; i < v.size(); i++) t[i] = v[i];
    return t;
}

const std::vector<int> kSample = {1, 4, 7, 8, 9, 12, 17, 23, 25, 27, 31, 35};

TEST(BisectSearch, BothFindEveryValueOfTheSampleOrNone) {
    auto t = exact_copy(kSample);
    const int n = static_cast<int>(kSample.size());
    // From below the smallest value, 1, to above the largest, 35, so the gaps between elements are
    // searched for as well.
    for (int v = -1; v <= 40; v++) {
        int expected = -1;
        for (int i = 0; i < n; i++) {
            if (kSample[i] == v) expected = i;
        }
        EXPECT_EQ(bisecti(v, t.get(), n), expected) << "value " << v;
        EXPECT_EQ(bisectr(v, t.get(), n), expected) << "value " << v;
    }
}

TEST(BisectSearch, ValuesOutsideTheArrayGiveMinusOne) {
    auto t = exact_copy(kSample);
    // 0 lies before the first element and 40 after the last, which drives the search to either end
    // of the array.
    for (int v : {0, 40}) {
        EXPECT_EQ(bisecti(v, t.get(), 12), -1) << "value " << v;
        EXPECT_EQ(bisectr(v, t.get(), 12), -1) << "value " << v;
    }
}

TEST(BisectSearch, EmptyArrayReadsNothing) {
    // A null array: any read of an element would crash.
    EXPECT_EQ(bisecti(5, nullptr, 0), -1);
    EXPECT_EQ(bisectr(5, nullptr, 0), -1);
    // Equal bounds mean an empty range, even when they are not zero.
    EXPECT_EQ(bk(5, nullptr, 3, 3), -1);
}

TEST(BisectSearch, OneElementArray) {
    auto t = exact_copy({7});
    for (int v : {6, 7, 8}) {
        int expected = v == 7 ? 0 : -1;
        EXPECT_EQ(bisecti(v, t.get(), 1), expected) << "value " << v;
        EXPECT_EQ(bisectr(v, t.get(), 1), expected) << "value " << v;
    }
}

// The lower bound belongs to the range and the upper one does not: 11..12 holds just index 11,
// where 35 is, and 12..12 holds nothing.
TEST(BisectSearch, RecursiveWorkerSearchesOnlyItsRange) {
    auto t = exact_copy(kSample);
    EXPECT_EQ(bk(12, t.get(), 0, 12), 5);
    EXPECT_EQ(bk(12, t.get(), 6, 12), -1);  // 12 lies before the range
    EXPECT_EQ(bk(35, t.get(), 11, 12), 11);
    EXPECT_EQ(bk(35, t.get(), 12, 12), -1);
}

// With equal values the first equal element probed wins, so the result shows which
// middle was taken and how the range was narrowed.
TEST(BisectSearch, EqualValuesGiveTheFirstEqualElementProbed) {
    struct Case {
        std::vector<int> t;
        int value;
        int index;
    };
    // The search for 0 pins the upper bound: after probing 6 the range is 0..6, then 0..3, whose
    // middle is 1. With 5 as the bound after the first probe, the next would be 2, which also
    // holds 0, and the result would differ.
    const std::vector<Case> cases = {
        {std::vector<int>(12, 7), 7, 6},                        // middle of 0..12
        {std::vector<int>(5, 2), 2, 2},                         // middle of 0..5
        {{0, 0, 0, 5, 5, 5, 5, 5, 5, 9, 9, 9}, 9, 9},           // 6, then middle of 7..12
        {{0, 0, 0, 5, 5, 5, 5, 5, 5, 9, 9, 9}, 0, 1},           // 6, 3, then middle of 0..3
        {{1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3}, 2, 7},  // middle of 0..15
    };
    for (const Case& c : cases) {
        auto t = exact_copy(c.t);
        const int n = static_cast<int>(c.t.size());
        EXPECT_EQ(bisecti(c.value, t.get(), n), c.index) << "value " << c.value;
        EXPECT_EQ(bisectr(c.value, t.get(), n), c.index) << "value " << c.value;
    }
}

// Without order a value may be missed, so -1 is accepted even for one that is present. Any other
// result must be a valid index that holds the value.
TEST(BisectSearch, UnsortedArrayStillEndsAndBothAgree) {
    const std::vector<std::vector<int>> arrays = {
        {35, 31, 27, 25, 23, 17, 12, 9, 8, 7, 4, 1},
        {9, 1, 8, 2, 7, 3, 6, 4, 5},
        {5, 5, 1, 9, 0, 9, 3},
    };
    for (const auto& a : arrays) {
        auto t = exact_copy(a);
        const int n = static_cast<int>(a.size());
        for (int v = -1; v <= 40; v++) {
            int i = bisecti(v, t.get(), n);
            EXPECT_EQ(bisectr(v, t.get(), n), i) << "value " << v;
            if (i != -1) {
                // ASSERT leaves the test at a bad index, before a[i] below would read outside the
                // vector.
                ASSERT_GE(i, 0);
                ASSERT_LT(i, n);
                EXPECT_EQ(a[i], v);
            }
        }
    }
}

}  // namespace
