// The waits and endings that nearly every program's dialogue shares, as GoogleTest assertions:
//   EXPECT_TRUE(console::WaitsForEnter(DEMO_PROGRAM, "3+4\n", ":3+4=7\n"));
//   EXPECT_TRUE(console::EndsAtEndOfInput(DEMO_PROGRAM, "3+4\n", ":3+4=7\n"));
// A failure shows everything the program did, escaped.
#pragma once

#include "console_runner.h"

#include <gtest/gtest.h>
#include <string>

namespace console {

// For dialogues with several steps, on a running session: it sits waiting for input with
// exactly `out` written so far ...
::testing::AssertionResult Waits(Session& s, const std::string& out);
// ... and Enter then ends it with exit code 0, nothing more on standard output and nothing on
// standard error.
::testing::AssertionResult EnterEndsIt(Session& s);

// After `input`, with standard input left open, the program has written exactly `out` and sits
// waiting for a key; Enter then ends it with exit code 0, nothing more on standard output and
// nothing on standard error.
::testing::AssertionResult WaitsForEnter(const std::string& program, const std::string& input,
                                         const std::string& out);

// After `input` and then end of input, the program ends by itself with exit code 0, having
// written exactly `out` and nothing on standard error.
::testing::AssertionResult EndsAtEndOfInput(const std::string& program, const std::string& input,
                                            const std::string& out);

// After `input`, with standard input left open, the program has written exactly `out` and sits
// waiting for more: a prompt, or a wait that the input did not end. What it does next is not
// looked at.
::testing::AssertionResult WaitsForInput(const std::string& program, const std::string& input,
                                         const std::string& out);

// After `input`, with standard input left open, the program ends by itself within `limit` with
// exit code 0, having written exactly `out` and nothing on standard error.
::testing::AssertionResult EndsWithoutWaiting(const std::string& program, const std::string& input,
                                              const std::string& out,
                                              milliseconds limit = kEndLimit);

// The program refuses `input`: it ends by itself within `limit` with exit code 1, having
// written exactly `out` and `err`. With `close_input` the input ends after `input`; else it
// stays open, so that a wait before the end would show.
::testing::AssertionResult RefusesInput(const std::string& program, const std::string& input,
                                        bool close_input, const std::string& out,
                                        const std::string& err, milliseconds limit = kEndLimit);

}  // namespace console
