// Checks a recursive determinant function, Det, and the matrix printer MatrixKiir, along with the
// output of the program that uses them. Matrices sit in the top left corner of a fixed N_MAX by
// N_MAX array, and the helpers fill the remainder with NaN so that a stray read shows in the
// result. Expected determinants come from known values or from leibniz, which uses a different
// method.
#define main cofactor_demo_main
#include "cofactor_demo.cpp"
#undef main

#include "capture_output.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>
#include <string>

namespace {

// ---- The program's dialogue -------------------------------------------------------------

const std::string kOutput =
    "  1.00  2.00\n"
    "  2.00  3.00\n"
    "Det(m2) = -1.00\n"
    "\n"
    "  1.00  2.00  3.00\n"
    "  2.00  1.00  1.00\n"
    "  1.00  0.00  1.00\n"
    "Det(m3) = -4.00\n"
    "\n"
    "  2.00  0.00  4.00  3.00\n"
    " -1.00  2.00  6.00  1.00\n"
    " 10.00  3.00  4.00 -2.00\n"
    "  2.00  1.00  4.00  0.00\n"
    "Det(m4) = 144.00\n"
    "\n";

TEST(CofactorDemo, PrintsThreeMatricesAndTheirDeterminantsThenWaits) {
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "", kOutput));
}

TEST(CofactorDemo, EndOfInputEndsTheWait) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "", kOutput));
}

// ---- Det and MatrixKiir -----------------------------------------------------------------

using Storage = double[N_MAX][N_MAX];

// Everything outside the n x n block is NaN: a single read of it would spoil the result.
void fill(Storage& m, std::initializer_list<std::initializer_list<double>> rows) {
    for (auto& row : m) std::fill(std::begin(row), std::end(row), std::nan(""));
    int i = 0;
    for (auto& row : rows) {
        int j = 0;
        for (double v : row) m[i][j++] = v;
        ++i;
    }
}

void fill_identity(Storage& m, int n) {
    for (auto& row : m) std::fill(std::begin(row), std::end(row), std::nan(""));
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) m[i][j] = (i == j) ? 1 : 0;
    }
}

// Independent reference: the sum over all permutations, in exact integer arithmetic.
long long leibniz(const long long (*a)[N_MAX], int n) {
    // p[i] is the column taken from row i. It starts in ascending order, because next_permutation
    // returns false once it wraps round to that order, and only then have all n! permutations been
    // visited.
    int p[N_MAX];
    for (int i = 0; i < n; ++i) p[i] = i;
    long long sum = 0;
    do {
        int inversions = 0;
        for (int i = 0; i < n; ++i) {
            for (int j = i + 1; j < n; ++j) inversions += p[i] > p[j];
        }
        // An odd number of inversions makes the term negative: for rows 1 2 and 2 3, the order 0,1
        // adds 1*3 and the order 1,0 subtracts 2*2, giving -1.
        long long product = 1;
        for (int i = 0; i < n; ++i) product *= a[i][p[i]];
        sum += (inversions % 2 == 0) ? product : -product;
    } while (std::next_permutation(p, p + n));
    return sum;
}

std::string printed(double (*a)[N_MAX], int n) {
    console::CaptureOutput out;  // which puts the format back too
    std::cout << std::fixed;
    MatrixKiir(a, n);
    return out.text();
}

TEST(Det, MatchesThePermutationSumOnIntegerMatrices) {
    unsigned seed = 12345;
    for (int n = 2; n <= 7; ++n) {
        for (int round = 0; round < 5; ++round) {
            Storage m;
            long long exact[N_MAX][N_MAX] = {};
            // The identity values are overwritten below; what stays is the NaN around the block.
            fill_identity(m, n);
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j) {
                    // Unsigned arithmetic wraps round by definition, so the fixed seed gives the
                    // same matrices on every run.
                    seed = seed * 1103515245u + 12345u;
                    // The remainder is 0 to 18, so the elements run from -9 to 9.
                    exact[i][j] = static_cast<long long>((seed >> 16) % 19) - 9;
                    m[i][j] = static_cast<double>(exact[i][j]);
                }
            }
            // Exact comparison is possible because the elements are small integers: at order 7 the
            // sum is at most 7! * 9^7, about 2.4e10, far below the 2^53 up to which a double holds
            // every integer.
            EXPECT_EQ(Det(m, n), static_cast<double>(leibniz(exact, n)))
                << "order " << n << ", round " << round;
        }
    }
}

TEST(Det, ZeroRowOrTwoEqualRowsGiveZero) {
    Storage zero_row, equal_rows;
    fill(zero_row, {{2, 0, 4, 3}, {0, 0, 0, 0}, {10, 3, 4, -2}, {2, 1, 4, 0}});
    fill(equal_rows, {{2, 0, 4, 3}, {-1, 2, 6, 1}, {2, 0, 4, 3}, {2, 1, 4, 0}});
    EXPECT_EQ(Det(zero_row, 4), 0.0);
    EXPECT_EQ(Det(equal_rows, 4), 0.0);
}

// The order 3 pair swaps the first and last rows, the order 4 pair two neighbouring ones; either
// swap must negate the result.
TEST(Det, SwappingTwoRowsFlipsTheSign) {
    Storage m3, m3_swapped, m4, m4_swapped;
    fill(m3, {{1, 2, 3}, {2, 1, 1}, {1, 0, 1}});
    fill(m3_swapped, {{1, 0, 1}, {2, 1, 1}, {1, 2, 3}});
    fill(m4, {{2, 0, 4, 3}, {-1, 2, 6, 1}, {10, 3, 4, -2}, {2, 1, 4, 0}});
    fill(m4_swapped, {{-1, 2, 6, 1}, {2, 0, 4, 3}, {10, 3, 4, -2}, {2, 1, 4, 0}});
    EXPECT_EQ(Det(m3, 3), -4.0);
    EXPECT_EQ(Det(m3_swapped, 3), 4.0);
    EXPECT_EQ(Det(m4, 4), 144.0);
    EXPECT_EQ(Det(m4_swapped, 4), -144.0);
}

TEST(Det, LeavesTheMatrixUnchanged) {
    Storage m, copy;
    fill(m, {{2, 0, 4, 3}, {-1, 2, 6, 1}, {10, 3, 4, -2}, {2, 1, 4, 0}});
    std::memcpy(copy, m, sizeof m);
    Det(m, 4);
    // Bytes are compared because the NaN values outside the block would not compare equal to
    // themselves.
    EXPECT_EQ(std::memcmp(copy, m, sizeof m), 0);
}

TEST(Det, IgnoresValuesOutsideTheBlock) {
    Storage m;
    fill(m, {{1, 2, 3}, {2, 1, 1}, {1, 0, 1}});
    for (int i = 0; i < N_MAX; ++i) {
        for (int j = 0; j < N_MAX; ++j) {
            // Huge finite values replace the NaN here, so a stray read would also show in the
            // printed text.
            if (i >= 3 || j >= 3) m[i][j] = 1e300;
        }
    }
    EXPECT_EQ(Det(m, 3), -4.0);
    EXPECT_EQ(printed(m, 3), "  1.00  2.00  3.00\n  2.00  1.00  1.00\n  1.00  0.00  1.00\n");
}

TEST(Det, OrderOneIsTheElementItself) {
    Storage m;
    fill(m, {{-7.5}});
    EXPECT_EQ(Det(m, 1), -7.5);
}

TEST(DetDeathTest, AnOrderWithoutABlockStopsTheProgram) {
    Storage m;
    fill_identity(m, N_MAX);
    // The call runs in a child process, which must die with this text in its error output.
    EXPECT_DEATH(Det(m, 0), "n >= 1");
    EXPECT_DEATH(Det(m, N_MAX + 1), "n <= N_MAX");
}

class DetOfIdentity : public ::testing::TestWithParam<int> {};

// Order 12 is the deepest recursion the storage allows (11 calls), and the slowest test.
TEST_P(DetOfIdentity, IsOne) {
    Storage m;
    // At order N_MAX the block fills the whole array and no NaN is left.
    fill_identity(m, GetParam());
    EXPECT_EQ(Det(m, GetParam()), 1.0);
}

// The test list names each case by its order.
INSTANTIATE_TEST_SUITE_P(Orders2To12, DetOfIdentity, ::testing::Range(2, N_MAX + 1));

TEST(MatrixKiir, SixColumnsWhileTheElementFitsThenInFull) {
    Storage m;
    fill(m, {{10, -1}, {1000, -100}});
    // 10.00 has five characters and gets one space, while 1000.00 and -100.00 have seven each, so
    // they are written whole with nothing between them.
    EXPECT_EQ(printed(m, 2), " 10.00 -1.00\n1000.00-100.00\n");
}

}  // namespace
