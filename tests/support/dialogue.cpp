/*
 * Turns a program's dialogue into GoogleTest results. Checks on a wait go through Waits on a live
 * Session, while checks on an ending compare a finished Result in ended_with. WaitsForEnter joins
 * the two: the wait must hold before Enter is sent.
 */
#include "dialogue.h"

namespace console {

namespace {

::testing::AssertionResult ended_with(const Result& r, int exit_code, const std::string& out,
                                      const std::string& err) {
    // A killed program keeps exit code -1, and the printed Result then names the time limit or the
    // signal.
    if (!r.exited || r.exit_code != exit_code || r.out != out || r.err != err) {
        return ::testing::AssertionFailure()
               << "expected exit code " << exit_code << ", stdout \"" << escaped(out)
               << "\" and stderr \"" << escaped(err) << "\"; got" << r;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult Waits(Session& s, const std::string& out) {
    if (!s.waiting()) {
        // Calling finish gathers the remaining output and the ending for the message; it can take
        // up to kEndLimit and uses the session up.
        return ::testing::AssertionFailure() << "did not wait for input; got" << s.finish();
    }
    if (s.out() != out) {
        return ::testing::AssertionFailure() << "waits, but stdout so far is \"" << escaped(s.out())
                                             << "\", expected \"" << escaped(out) << "\"";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult EnterEndsIt(Session& s) {
    // This must be a copy: out() returns a reference to text that grows during finish, so a
    // reference would hide extra output.
    const std::string before = s.out();
    s.send("\n");
    return ended_with(s.finish(), 0, before, "");
}

::testing::AssertionResult WaitsForEnter(const std::string& program, const std::string& input,
                                         const std::string& out) {
    Session s(program);
    s.send(input);
    ::testing::AssertionResult waits = Waits(s, out);
    // On this early return the Session destructor kills a program that is still running.
    if (!waits) return waits;
    return EnterEndsIt(s);
}

::testing::AssertionResult EndsAtEndOfInput(const std::string& program, const std::string& input,
                                            const std::string& out) {
    return ended_with(run(program, input), 0, out, "");
}

::testing::AssertionResult WaitsForInput(const std::string& program, const std::string& input,
                                         const std::string& out) {
    Session s(program);
    s.send(input);
    // The result is complete before the session is destroyed, which ends the waiting program.
    return Waits(s, out);
}

::testing::AssertionResult EndsWithoutWaiting(const std::string& program, const std::string& input,
                                              const std::string& out, milliseconds limit) {
    // With input left open, a program that reads on stays blocked until the limit and fails here
    // as timed out.
    return ended_with(run_open(program, input, limit), 0, out, "");
}

::testing::AssertionResult RefusesInput(const std::string& program, const std::string& input,
                                        bool close_input, const std::string& out,
                                        const std::string& err, milliseconds limit) {
    return ended_with(close_input ? run(program, input, limit) : run_open(program, input, limit), 1,
                      out, err);
}

}  // namespace console
