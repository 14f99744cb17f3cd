// Times Det of cofactor_demo for orders 2 to 12. The expansion along the first row evaluates
// n!/2 determinants of order 2, so the time per order-2 determinant (the counter per_det2)
// shows directly whether the whole cost grows as n!: if it does, that column stays flat.
#define main cofactor_demo_main
#include "cofactor_demo.cpp"
#undef main

#include <benchmark/benchmark.h>

namespace {

// n!/2, the number of order-2 determinants that Det evaluates for order n.
double Det2Count(int n) {
    double count = 1;
    for (int k = 3; k <= n; ++k) count *= k;
    return count;
}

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
    // CPU time divided by all the order-2 determinants of all iterations.
    state.counters["per_det2"] = benchmark::Counter(
        Det2Count(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Three runs of every order, reported by their mean, median and spread: one run alone can be
// thrown off by anything else the machine does.
BENCHMARK(BM_Det)
    ->DenseRange(2, N_MAX)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
