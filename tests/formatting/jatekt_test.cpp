// Checks a program that prints an 8 by 8 board of alternating 0 and 1 and then waits for Enter.
// The two dialogue tests use DEMO_PROGRAM, while the out-of-memory test calls the renamed main in
// this process, where the flag and the replaced operator new[] take effect.
#define main jatekt_main
#include "jatekt.cpp"
#undef main

#include "capture_output.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <cstddef>
#include <iostream>
#include <new>
#include <sstream>
#include <string>

// While set, the non-throwing array new of this test program reports failure, as on a
// machine out of memory.
bool fail_nothrow_array_new = false;

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (fail_nothrow_array_new) return nullptr;
    try {
        return ::operator new[](size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

namespace {

const std::string kBoard =
    "    Jatektabla\n"
    "\t0\t1\t0\t1\t0\t1\t0\t1\n"
    "\t1\t0\t1\t0\t1\t0\t1\t0\n"
    "\t0\t1\t0\t1\t0\t1\t0\t1\n"
    "\t1\t0\t1\t0\t1\t0\t1\t0\n"
    "\t0\t1\t0\t1\t0\t1\t0\t1\n"
    "\t1\t0\t1\t0\t1\t0\t1\t0\n"
    "\t0\t1\t0\t1\t0\t1\t0\t1\n"
    "\t1\t0\t1\t0\t1\t0\t1\t0\n";

TEST(Jatekt, WritesTheBoardThenWaitsForEnter) {
    EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "", kBoard));
}

TEST(Jatekt, EndOfInputEndsTheWait) {
    EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "", kBoard));
}

TEST(Jatekt, FailedAllocationIsReportedWithoutBoardOrWait) {
    std::istringstream in("\n");
    int code;
    std::string out, err;
    {
        console::CaptureOutput o(std::cout), e(std::cerr);
        console::Redirect i(std::cin, in.rdbuf());
        fail_nothrow_array_new = true;
        code = jatekt_main();
        // The replaced operator serves the whole test program, so a flag left set would fail later
        // non-throwing array allocations too.
        fail_nothrow_array_new = false;
        out = o.text();
        err = e.text();
    }
    EXPECT_EQ(code, -1);
    EXPECT_EQ(err, "\a\nNincs eleg memoria!\n");
    EXPECT_EQ(out, "");
    // Reading a key would have taken this newline out of the stream.
    EXPECT_EQ(in.peek(), '\n') << "the program waited for a key";
}

}  // namespace
