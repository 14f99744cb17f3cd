// Runs a built console program the way a person at the keyboard would: bytes go to its
// standard input, which is then closed or kept open, and both output streams come back
// separately and exactly. Nothing here can hang: every wait has a time limit, after which
// the program is killed and the result says so.
#pragma once

#include <sys/types.h>
#include <chrono>
#include <ostream>
#include <string>

namespace console {

using std::chrono::milliseconds;

// How long a test waits at most for a program to end before killing it.
constexpr milliseconds kEndLimit{10000};
// How long a program must sit quietly, blocked in a read of its standard input, to count as
// waiting for a key. Where the blocking read cannot be seen, a longer quiet time decides.
// A program that never waits is still caught by kEndLimit.
constexpr milliseconds kQuietTime{150};
constexpr milliseconds kQuietTimeUnseen{2000};

struct Result {
    std::string out;         // everything written to standard output
    std::string err;         // everything written to standard error
    bool exited = false;     // ended by itself through exit or a return from main
    int exit_code = -1;      // 0..255 when exited (so exit(-1) reads as 255)
    int signal = 0;          // the signal that ended it, when it did not exit by itself
    bool timed_out = false;  // still running at the time limit, so it was killed
};

// True when the programs under test are Windows executables (DEMO_WINDOWS is set, as the wine
// test preset does). Their text-mode CR LF line ends then read as LF in every Result.
bool windows_programs();

// True when the programs under test are the WebAssembly build, started by Node.js (DEMO_WEB is
// set, as the node test preset does).
bool web_programs();

// True when the programs under test are the in-page compiler's WebAssembly build (Clang in
// WebAssembly, wasi-libc and libc++ 22), started by its WASI launcher under Node.js (DEMO_WASI
// is set, as the inpage test preset does).
bool wasi_programs();

// True when the programs under test use another C library than the test itself, so that the
// same srand seed gives them other rand numbers: Windows executables (DEMO_WINDOWS) and both
// WebAssembly builds (DEMO_WEB, DEMO_WASI). A build with libc++ still uses the system's.
bool other_c_library();

// True when the programs under test were built with LLVM's libc++ (DEMO_LIBCXX is set, as the
// libcxx test preset does, or they are one of the WebAssembly builds, whose standard library is
// libc++), whose number extraction differs from libstdc++'s in a few inputs.
bool libcxx_programs();

// One running program. The destructor kills it if it is still running.
class Session {
public:
    explicit Session(const std::string& path);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Writes bytes to the program's standard input; output is collected meanwhile.
    void send(const std::string& bytes);
    // Closes standard input, as end of input at the keyboard (Ctrl+D) would.
    void close_input();
    // True when the program, with its input open, sits quietly (no output, no exit) in a read
    // of its standard input: it waits for the next keystroke.
    bool waiting();
    // Output collected so far.
    const std::string& out() const { return result_.out; }
    const std::string& err() const { return result_.err; }
    // Waits until the program ends, leaving standard input as it is; kills it at the limit.
    Result finish(milliseconds limit = kEndLimit);

private:
    // Moves bytes between the pipes until `until` returns true or the deadline passes.
    template <typename Until>
    void pump(std::chrono::steady_clock::time_point deadline, Until until);
    void collect();
    void reap(bool block);
    enum class Reading { yes, no, unknown };
    Reading reading_stdin() const;
    bool running() const { return pid_ > 0 && !ended_; }

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    ino_t input_pipe_ = 0;  // identifies the program's standard input among its descriptors
    const bool crlf_ = windows_programs();
    std::string pending_;
    bool ended_ = false;
    Result result_;
};

// Runs the program with `input`, then closes its standard input, and waits for the end.
Result run(const std::string& path, const std::string& input = "", milliseconds limit = kEndLimit);

// Runs the program with `input` and keeps standard input open: the program must end by
// itself. The result's `timed_out` tells whether it was still waiting at the limit.
Result run_open(const std::string& path, const std::string& input, milliseconds limit = kEndLimit);

// Writes the whole result, escaped, so that a failing test shows what the program did.
std::ostream& operator<<(std::ostream& os, const Result& r);

// Shows control characters of a byte string as escapes, for readable failure messages.
std::string escaped(const std::string& bytes);

}  // namespace console
