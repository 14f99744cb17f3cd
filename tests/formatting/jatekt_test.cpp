#define main jatekt_main
#include "jatekt.cpp"
#undef main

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

// Points a standard stream at a string stream for the scope.
class Redirect {
public:
    Redirect(std::ios& stream, std::streambuf* to) : stream_(stream), old_(stream.rdbuf(to)) {}
    ~Redirect() { stream_.rdbuf(old_); }

private:
    std::ios& stream_;
    std::streambuf* old_;
};

TEST(Jatekt, FailedAllocationIsReportedWithoutBoardOrWait) {
    std::ostringstream out, err;
    std::istringstream in("\n");
    int code;
    {
        Redirect o(std::cout, out.rdbuf()), e(std::cerr, err.rdbuf()), i(std::cin, in.rdbuf());
        fail_nothrow_array_new = true;
        code = jatekt_main();
        fail_nothrow_array_new = false;
    }
    EXPECT_EQ(code, -1);
    EXPECT_EQ(err.str(), "\a\nNincs eleg memoria!\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(in.peek(), '\n') << "the program waited for a key";
}

}  // namespace
