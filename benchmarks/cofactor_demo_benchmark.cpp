// Times Det of cofactor_demo for orders 2 to 12. The expansion along the first row evaluates
// n!/2 determinants of order 2, so each order costs about n times the one before it.
#define main cofactor_demo_main
#include "cofactor_demo.cpp"
#undef main

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

void BM_Det(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    static double a[N_MAX][N_MAX];
    // Any values do: the expansion does the same work for every matrix of an order.
    for (int i = 0; i < N_MAX; ++i) {
        for (int j = 0; j < N_MAX; ++j) a[i][j] = (i == j) ? N_MAX : 1.0 / (1 + i + j);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        double d = Det(a, n);
        benchmark::DoNotOptimize(d);
    }
    state.SetComplexityN(n);
}

// The fitted curve is n!, so the "BigO" line gives the time per unit of n! and the "RMS" line
// how well the factorial explains the measured times.
BENCHMARK(BM_Det)
    ->DenseRange(2, N_MAX)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity([](benchmark::IterationCount n) { return std::tgamma(n + 1.0); });

}  // namespace

BENCHMARK_MAIN();
