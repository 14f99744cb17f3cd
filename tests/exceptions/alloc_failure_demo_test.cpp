#include "console_runner.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// AddressSanitizer's operator new never throws bad_alloc: for a request it cannot satisfy it
// reports out of memory and stops the program, even with allocator_may_return_null=1 (that
// only affects malloc and the nothrow forms). The failure path cannot run under it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAsan = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAsan = true;
#else
constexpr bool kAsan = false;
#endif
#else
constexpr bool kAsan = false;
#endif

// Whether a failing count gets as far as operator new. GCC refuses a count whose byte size
// exceeds PTRDIFF_MAX before the call (with bad_array_new_length, a bad_alloc); Clang has no
// such check and asks operator new for the byte count, saturated to SIZE_MAX.
bool ReachesTheAllocator([[maybe_unused]] const char* count) {
#if defined(__clang__)
    return true;
#else
    long long n = std::strtoll(count, nullptr, 10);
    return n >= 0 && n <= PTRDIFF_MAX / static_cast<long long>(sizeof(int));
#endif
}

const std::string kPrompt = "\nKerem a tomb meretet: ";

TEST(AllocFailureDemo, WaitsBehindThePrompt) {
    EXPECT_TRUE(console::WaitsForInput(DEMO_PROGRAM, "", kPrompt));
}

class Succeeds : public ::testing::TestWithParam<const char*> {};

TEST_P(Succeeds, SilentlyAndWaitsForEnter) {
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, GetParam(), kPrompt));
}

// 5000000 ints are 20 MB: ordinary, well within reach.
INSTANTIATE_TEST_SUITE_P(Sizes, Succeeds, ::testing::Values("0\n", "5000000\n"));

TEST(AllocFailureDemo, EndOfInputEndsTheWait) {
    // A size without line end is still read.
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "12", kPrompt));
}

class Fails : public ::testing::TestWithParam<const char*> {};

TEST_P(Fails, WithTheMessageThenWaitsAndExitsWithMinusOne) {
    if (kAsan && ReachesTheAllocator(GetParam())) {
        GTEST_SKIP() << "AddressSanitizer stops the program instead of throwing bad_alloc";
    }
    if ((console::windows_programs() || console::web_programs() || console::wasi_programs()) &&
        std::strtoll(GetParam(), nullptr, 10) > std::numeric_limits<std::int32_t>::max()) {
        // A long has 32 bits on Windows and in WebAssembly: there this size is out of range, so
        // it is bad input. No count such a long holds is beyond every machine (2^31 - 1 ints
        // are 8 GiB), so there only -1 shows the failure.
        auto r = console::run_open(DEMO_PROGRAM, GetParam());
        EXPECT_EQ(r.exit_code, 1) << r;
        EXPECT_EQ(r.err, "Hibas bemenet: egesz szamot kell megadni.\n");
        return;
    }
    console::Session s(DEMO_PROGRAM);
    s.send(GetParam());
    EXPECT_TRUE(s.waiting());
    EXPECT_EQ(s.err(), "\nNincs eleg memoria !\n\n");
    s.send("\n");
    auto r = s.finish();
    EXPECT_TRUE(r.exited) << r;
    EXPECT_EQ(r.exit_code, 255);  // exit(-1)
    EXPECT_EQ(r.out, kPrompt);
    EXPECT_EQ(r.err, "\nNincs eleg memoria !\n\n");
}

// Sizes no machine can give. -1, 2^61 ints (8 EiB, more than PTRDIFF_MAX bytes) and the
// largest long (its byte size does not fit in a size_t) fail the array-length check, where the
// compiler makes one. 10^18 ints (about 3.5 EiB) pass it, so only the allocator can refuse
// them: no 64-bit machine has an address space that large.
INSTANTIATE_TEST_SUITE_P(Sizes, Fails,
                         ::testing::Values("-1\n", "1000000000000000000\n", "2305843009213693952\n",
                                           "9223372036854775807\n"));

TEST(AllocFailureDemo, EndOfInputEndsTheWaitAfterTheFailure) {
    if (kAsan && ReachesTheAllocator("-1")) {
        GTEST_SKIP() << "AddressSanitizer stops the program instead of throwing bad_alloc";
    }
    auto r = console::run(DEMO_PROGRAM, "-1\n");
    EXPECT_TRUE(r.exited) << r;
    EXPECT_EQ(r.exit_code, 255);
    EXPECT_EQ(r.err, "\nNincs eleg memoria !\n\n");
}

struct BadSize {
    const char* input;
    bool close;  // end of input after it (else the input stays open)
};

void PrintTo(const BadSize& b, std::ostream* os) {
    *os << console::escaped(b.input) << (b.close ? "<EOF>" : "");
}

class UnreadableSize : public ::testing::TestWithParam<BadSize> {};

TEST_P(UnreadableSize, OneLineOnStandardErrorAndExitCode1WithoutWaiting) {
    const BadSize& b = GetParam();
    EXPECT_TRUE(console::RefusesInput(DEMO_PROGRAM, b.input, b.close, kPrompt,
                                      "Hibas bemenet: egesz szamot kell megadni.\n"));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableSize,
                         ::testing::Values(BadSize{"sok\n", false},
                                           BadSize{"99999999999999999999\n", false},  // > long
                                           BadSize{"", true}, BadSize{"\n\n", true}));

}  // namespace
