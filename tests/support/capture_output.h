// Standard streams pointed elsewhere for a scope, for the unit tests that call a program's
// functions in the test itself:
//   console::CaptureOutput out;  // std::cout, unless another stream is given
//   lib::kiir(t, 2);
//   EXPECT_EQ(out.text(), "1\t2\t\n");
// The stream gets its own buffer back when the scope ends, however it ends, so that a failed
// ASSERT or a throw cannot leave the rest of the test program writing into a dead buffer.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

namespace console {

// Points a standard stream at another buffer while it lives.
class Redirect {
public:
    Redirect(std::ios& stream, std::streambuf* to) : stream_(stream), saved_(stream.rdbuf(to)) {}
    ~Redirect() { stream_.rdbuf(saved_); }
    Redirect(const Redirect&) = delete;
    Redirect& operator=(const Redirect&) = delete;

private:
    std::ios& stream_;
    std::streambuf* saved_;
};

// Collects what an output stream is given while it lives. The stream's format (flags,
// precision, width and fill) is put back too, since the code under test may change it.
class CaptureOutput {
public:
    explicit CaptureOutput(std::ostream& stream = std::cout)
        : stream_(stream),
          flags_(stream.flags()),
          precision_(stream.precision()),
          width_(stream.width()),
          fill_(stream.fill()),
          redirect_(stream, captured_.rdbuf()) {}
    ~CaptureOutput() {
        stream_.flags(flags_);
        stream_.precision(precision_);
        stream_.width(width_);
        stream_.fill(fill_);
    }
    CaptureOutput(const CaptureOutput&) = delete;
    CaptureOutput& operator=(const CaptureOutput&) = delete;

    // Everything written so far (since the last clear).
    std::string text() const { return captured_.str(); }
    void clear() { captured_.str(""); }

private:
    std::ostream& stream_;
    std::ios::fmtflags flags_;
    std::streamsize precision_;
    std::streamsize width_;
    char fill_;
    std::ostringstream captured_;  // before redirect_, which points the stream at it
    Redirect redirect_;
};

}  // namespace console
