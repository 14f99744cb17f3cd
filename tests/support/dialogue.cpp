#include "dialogue.h"

#include "console_runner.h"

namespace console {

namespace {

::testing::AssertionResult ended_with(const Result& r, const std::string& out) {
    if (!r.exited || r.exit_code != 0 || r.out != out || !r.err.empty()) {
        return ::testing::AssertionFailure()
               << "expected exit code 0, stdout \"" << escaped(out) << "\" and no stderr; got" << r;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult WaitsForEnter(const std::string& program, const std::string& input,
                                         const std::string& out) {
    Session s(program);
    s.send(input);
    if (!s.waiting()) {
        return ::testing::AssertionFailure() << "did not wait for a key; got" << s.finish();
    }
    if (s.out() != out) {
        return ::testing::AssertionFailure() << "waits, but stdout so far is \"" << escaped(s.out())
                                             << "\", expected \"" << escaped(out) << "\"";
    }
    s.send("\n");
    return ended_with(s.finish(), out);
}

::testing::AssertionResult EndsAtEndOfInput(const std::string& program, const std::string& input,
                                            const std::string& out) {
    return ended_with(run(program, input), out);
}

}  // namespace console
