// The two endings that nearly every program's dialogue shares, as GoogleTest assertions:
//   EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "3+4\n", ":3+4=7\n"));
//   EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "3+4\n", ":3+4=7\n"));
// A failure shows everything the program did, escaped.
#pragma once

#include <gtest/gtest.h>
#include <string>

namespace console {

// After `input`, with standard input left open, the program has written exactly `out` and sits
// waiting for a key; Enter then ends it with exit code 0, nothing more on standard output and
// nothing on standard error.
::testing::AssertionResult WaitsForEnter(const std::string& program, const std::string& input,
                                         const std::string& out);

// After `input` and then end of input, the program ends by itself with exit code 0, having
// written exactly `out` and nothing on standard error.
::testing::AssertionResult EndsAtEndOfInput(const std::string& program, const std::string& input,
                                            const std::string& out);

}  // namespace console
