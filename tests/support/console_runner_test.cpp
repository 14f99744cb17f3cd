/*
 * Drives a small fixture program through console::run, run_open and Session, then compares both
 * streams, the exit code, the signal and the time-limit flag. The first input line picks the
 * fixture's mode, so most inputs start with a mode word and a line end. Variables have to be set
 * before a session is built, since its constructor reads them.
 */
#include "console_runner.h"
#include "dialogue.h"

#include <gtest/gtest.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>

namespace {

// The file name at the end of this path must be runner_fixture, because the suffix test expects it
// in the error message.
const std::string fixture = RUNNER_FIXTURE;

TEST(ConsoleRunner, CollectsBothStreamsAndTheExitCode) {
    auto r = console::run(fixture, "echo\nelso\tsor\n\nmasodik");
    // The line end after "echo" belongs to the mode line, so 8 + 2 + 7 = 17 bytes remain to be
    // copied.
    EXPECT_EQ(r.out, "elso\tsor\n\nmasodik");
    EXPECT_EQ(r.err, "read 17\n");
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_FALSE(r.timed_out);
}

TEST(ConsoleRunner, PassesLargeInputWithoutDeadlock) {
    std::string big(3 * 1024 * 1024, 'x');  // larger than any pipe buffer, both ways
    // The fixture reads everything before it writes, so send must keep refilling the input pipe
    // and finish must then keep emptying the output pipe.
    auto r = console::run(fixture, "echo\n" + big);
    EXPECT_EQ(r.out.size(), big.size());
    EXPECT_EQ(r.err, "read 3145728\n");
}

TEST(ConsoleRunner, MinusOneReadsAs255) {
    // The first line end closes the mode line and the second is the key. An exit status keeps
    // eight bits, so -1 arrives as 255.
    auto r = console::run(fixture, "wait\n\n");
    EXPECT_EQ(r.out, "Nyomj Entertvege\n");
    EXPECT_EQ(r.exit_code, 255);
}

TEST(ConsoleRunner, TellsThatAProgramWaitsForAKey) {
    console::Session s(fixture);
    s.send("wait\n");
    EXPECT_TRUE(s.waiting());
    EXPECT_EQ(s.out(), "Nyomj Entert");
    s.send("\n");
    auto r = s.finish();  // input still open: Enter alone must end it
    EXPECT_TRUE(r.exited) << r;
    EXPECT_EQ(r.out, "Nyomj Entertvege\n");
}

// When this probe fails, reading_stdin answers unknown and waiting() decides by silence alone,
// which the tests that call this cannot accept.
bool SystemShowsBlockedReads() {
    std::string word;
    return static_cast<bool>(std::ifstream("/proc/self/syscall") >> word);
}

TEST(ConsoleRunner, SeesAWaitThroughACopyOfStandardInput) {
    if (!SystemShowsBlockedReads()) GTEST_SKIP() << "no /proc/PID/syscall here";
    console::Session s(fixture);
    s.send("wait-copy\n");
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(s.waiting());
    // Silence alone needs at least 2000 ms, so a faster answer shows that the copied descriptor
    // was matched to the input pipe.
    EXPECT_LT(std::chrono::steady_clock::now() - start, console::kQuietTimeUnseen);
    EXPECT_EQ(s.out(), "Nyomj Entert");
    s.send("\n");
    EXPECT_EQ(s.finish().exit_code, 0);
}

TEST(ConsoleRunner, ASlowStartIsNotAWait) {
    if (!SystemShowsBlockedReads()) GTEST_SKIP() << "no /proc/PID/syscall here";
    console::Session s(fixture);
    s.send("slow\n");
    // The fixture sleeps 2500 ms, longer than kQuietTimeUnseen. Only seeing that it is not blocked
    // in a read keeps waiting() from answering before the prompt.
    EXPECT_TRUE(s.waiting());
    EXPECT_EQ(s.out(), "Nyomj Entert");
}

TEST(ConsoleRunner, TellsThatAProgramEndsByItself) {
    console::Session s(fixture);
    s.send("echo-not-a-mode\n");
    // An unknown mode falls through to the end of main, so waiting() stops because the program has
    // ended.
    EXPECT_FALSE(s.waiting());
    EXPECT_TRUE(console::run_open(fixture, "quit\n").exited);
}

TEST(ConsoleRunner, EndOfInputEndsTheWait) {
    auto r = console::run(fixture, "wait\n");
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.out, "Nyomj Entertvege\n");
}

TEST(ConsoleRunner, KillsAHangingProgramAtTheLimit) {
    // The runner's own kill is reaped like any other signal, hence SIGKILL together with
    // timed_out.
    auto r = console::run(fixture, "hang\n", console::milliseconds(300));
    EXPECT_TRUE(r.timed_out);
    EXPECT_FALSE(r.exited);
    EXPECT_EQ(r.signal, SIGKILL);

    auto open = console::run_open(fixture, "wait\n", console::milliseconds(2000));
    EXPECT_TRUE(open.timed_out);
    EXPECT_EQ(open.out, "Nyomj Entert");
}

TEST(ConsoleRunner, ReportsTheSignalThatEndedTheProgram) {
    auto r = console::run(fixture, "abort\n");
    EXPECT_FALSE(r.exited);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.signal, SIGABRT);
}

TEST(ConsoleRunner, ReportsAProgramThatCannotStart) {
    // The fork succeeds and only execvp fails, so the error comes back as the child's stderr text
    // and exit code, not as an exception.
    auto r = console::run("/nonexistent/program");
    EXPECT_EQ(r.exit_code, 127);
    EXPECT_NE(r.err.find("cannot start"), std::string::npos);
}

// Sets an environment variable for one test and restores the old state afterwards.
class ScopedEnv {
public:
    // The old value is copied before setenv, which may invalidate the pointer from getenv. Only
    // the pointer to the name is kept, so the name must outlive this object.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() { old_.empty() ? unsetenv(name_) : setenv(name_, old_.c_str(), 1); }

private:
    const char* name_;
    std::string old_;
};

TEST(ConsoleRunner, StartsTheProgramThroughALauncherFromTheEnvironment) {
    EXPECT_EQ(console::run(fixture, "env\n").out, "none\n");
    // The launcher is split at spaces into "env" and "RUNNER_MARK=launched", and the fixture's
    // path follows as the last word.
    ScopedEnv launcher("DEMO_LAUNCHER", "env RUNNER_MARK=launched");
    EXPECT_EQ(console::run(fixture, "env\n").out, "launched\n");
}

TEST(ConsoleRunner, TakesTheBinaryFolderAndSuffixFromTheEnvironment) {
    ScopedEnv dir("DEMO_BIN_DIR", "/elsewhere");
    ScopedEnv suffix("DEMO_EXE_SUFFIX", ".exe");
    auto r = console::run(fixture);
    EXPECT_EQ(r.exit_code, 127);
    EXPECT_EQ(r.err, "console runner: cannot start /elsewhere/runner_fixture.exe\n");
}

TEST(ConsoleRunner, TurnsWindowsLineEndsBackOnlyForWindowsPrograms) {
    auto native = console::run(fixture, "crlf\n");
    EXPECT_EQ(native.out, "egy\r\nketto\r\r\n\r\nharom\r\n");
    EXPECT_EQ(native.err, "hiba\r\n");

    // Each session fixes its line-end handling when constructed, so this must precede the second
    // run.
    ScopedEnv windows("DEMO_WINDOWS", "1");
    EXPECT_TRUE(console::windows_programs());
    // One CR before each LF is the stream's; a CR the program wrote itself stays.
    auto r = console::run(fixture, "crlf\n");
    // The fixture sends the CR and LF before "harom" 100 ms apart; the pair must still join when
    // they are collected as two pieces.
    EXPECT_EQ(r.out, "egy\nketto\r\n\nharom\n");
    EXPECT_EQ(r.err, "hiba\n");
}

// The shared dialogue assertions must fail where the program does something else.
TEST(ConsoleRunner, DialogueAssertionsFailOnOtherOutputOrExitCode) {
    console::Session s(fixture);
    s.send("wait\n");
    // A mismatch in the output leaves the session running, so the next line can check the same
    // wait again.
    EXPECT_FALSE(console::Waits(s, "Nyomj"));
    EXPECT_TRUE(console::Waits(s, "Nyomj Entert"));
    EXPECT_FALSE(console::EnterEndsIt(s));  // it writes more after Enter and exits with 255

    EXPECT_FALSE(console::EndsAtEndOfInput(fixture, "echo\nx", "x"));  // exit code 3
    EXPECT_FALSE(console::WaitsForEnter(fixture, "echo\n", ""));       // does not wait
}

TEST(ConsoleRunner, EscapesControlCharacters) {
    EXPECT_EQ(console::escaped("a\tb\n\a\\\xe9"), "a\\tb\\n\\x07\\\\\\xe9");
}

}  // namespace
