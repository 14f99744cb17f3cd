#include "console_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace console {

namespace {

using Clock = std::chrono::steady_clock;

void make_pipe(int fds[2]) {
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    fcntl(fds[1], F_SETFD, FD_CLOEXEC);
}

void close_fd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// Reads what is there; returns false at end of file.
bool drain(int fd, std::string& into) {
    char buf[65536];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) {
            into.append(buf, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return n < 0 && errno == EAGAIN;
    }
}

// Windows text-mode streams write every line end as CR LF; this turns the bytes added from
// `from` on back into LF. A CR that ended the previous piece may belong to this piece's LF.
void turn_back_line_ends(std::string& text, size_t from) {
    size_t kept = from > 0 ? from - 1 : 0;
    for (size_t i = kept; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        text[kept++] = text[i];
    }
    text.resize(kept);
}

// Takes what the program has written to one stream so far; closes the pipe at its end.
void collect_from(int& fd, std::string& into, bool crlf) {
    if (fd < 0) return;
    size_t from = into.size();
    if (!drain(fd, into)) close_fd(fd);
    if (crlf) turn_back_line_ends(into, from);
}

// The command line that starts a program. From the environment, DEMO_LAUNCHER puts a command
// in front (valgrind, wine), DEMO_BIN_DIR replaces the program's folder and DEMO_EXE_SUFFIX
// is appended to its name; without them the native build runs as it is.
std::vector<std::string> command_for(const std::string& path) {
    std::string program = path;
    if (const char* dir = std::getenv("DEMO_BIN_DIR")) {
        program = std::string(dir) + "/" + program.substr(program.find_last_of('/') + 1);
    }
    if (const char* suffix = std::getenv("DEMO_EXE_SUFFIX")) program += suffix;
    std::vector<std::string> words;
    if (const char* launcher = std::getenv("DEMO_LAUNCHER")) {
        std::istringstream in(launcher);
        for (std::string word; in >> word;) words.push_back(word);
    }
    words.push_back(program);
    return words;
}

}  // namespace

bool windows_programs() {
    return std::getenv("DEMO_WINDOWS") != nullptr;
}

bool web_programs() {
    return std::getenv("DEMO_WEB") != nullptr;
}

bool wasi_programs() {
    return std::getenv("DEMO_WASI") != nullptr;
}

bool other_c_library() {
    return windows_programs() || web_programs() || wasi_programs();
}

bool libcxx_programs() {
    return std::getenv("DEMO_LIBCXX") != nullptr || web_programs() || wasi_programs();
}

Session::Session(const std::string& path) {
    std::vector<std::string> words = command_for(path);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(&word[0]);
    argv.push_back(nullptr);
    // A program that ends before reading all of its input must not kill the test.
    std::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2], err[2];
    make_pipe(in);
    make_pipe(out);
    make_pipe(err);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        std::signal(SIGPIPE, SIG_DFL);
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        execvp(argv[0], argv.data());
        std::fprintf(stderr, "console runner: cannot start %s\n", argv[0]);
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    in_ = in[1];
    struct stat pipe_info;
    if (fstat(in_, &pipe_info) == 0) input_pipe_ = pipe_info.st_ino;
    out_ = out[0];
    err_ = err[0];
    for (int fd : {in_, out_, err_}) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

Session::~Session() {
    if (running()) {
        kill(pid_, SIGKILL);
        reap(true);
    }
    close_fd(in_);
    close_fd(out_);
    close_fd(err_);
}

void Session::reap(bool block) {
    if (!running()) return;
    int status = 0;
    pid_t r;
    do {
        r = waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r != pid_) return;
    ended_ = true;
    if (WIFEXITED(status)) {
        result_.exited = true;
        result_.exit_code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result_.signal = WTERMSIG(status);
    }
}

void Session::collect() {
    collect_from(out_, result_.out, crlf_);
    collect_from(err_, result_.err, crlf_);
}

template <typename Until>
void Session::pump(Clock::time_point deadline, Until until) {
    while (!until()) {
        auto now = Clock::now();
        if (now >= deadline) return;
        pollfd fds[3];
        nfds_t n = 0;
        if (out_ >= 0) fds[n++] = {out_, POLLIN, 0};
        if (err_ >= 0) fds[n++] = {err_, POLLIN, 0};
        if (in_ >= 0 && !pending_.empty()) fds[n++] = {in_, POLLOUT, 0};
        // Short slices, so that the end of the program is noticed even with its pipes open.
        auto left = std::chrono::duration_cast<milliseconds>(deadline - now).count();
        int slice = static_cast<int>(std::min<long long>(left, 10));
        if (n == 0) {
            usleep(static_cast<useconds_t>(slice) * 1000);
        } else if (poll(fds, n, slice) < 0 && errno != EINTR) {
            throw std::runtime_error("poll failed");
        }
        collect();
        if (in_ >= 0 && !pending_.empty()) {
            ssize_t w = write(in_, pending_.data(), pending_.size());
            if (w > 0) {
                pending_.erase(0, static_cast<size_t>(w));
            } else if (w < 0 && errno == EPIPE) {
                pending_.clear();  // the program closed its input: nobody will read the rest
            }
        }
        reap(false);
        // Once the program has ended, whatever it wrote is already in the pipes.
        if (ended_) collect();
    }
}

void Session::send(const std::string& bytes) {
    pending_ += bytes;
    pump(Clock::now() + kEndLimit, [&] { return pending_.empty() || ended_; });
}

void Session::close_input() {
    pump(Clock::now() + kEndLimit, [&] { return pending_.empty() || ended_; });
    pending_.clear();
    close_fd(in_);
}

// Linux shows the system call a blocked process sits in: "<number> <first argument> ...", or
// "running". A read there of a descriptor that is our input pipe means the program waits for
// input. The descriptor need not be 0: Wine reads standard input through a copy of it.
Session::Reading Session::reading_stdin() const {
    std::string proc = "/proc/" + std::to_string(pid_);
    std::ifstream file(proc + "/syscall");
    std::string number, fd;
    if (!(file >> number)) return Reading::unknown;
    if (number != std::to_string(SYS_read) || !(file >> fd)) return Reading::no;
    struct stat info;
    std::string path = proc + "/fd/" + std::to_string(std::stoul(fd, nullptr, 16));
    bool input =
        stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode) && info.st_ino == input_pipe_;
    return input ? Reading::yes : Reading::no;
}

bool Session::waiting() {
    auto quiet_since = Clock::now();
    size_t seen = result_.out.size() + result_.err.size();
    auto quiet = [&] {
        size_t now_seen = result_.out.size() + result_.err.size();
        if (now_seen != seen) {
            seen = now_seen;
            quiet_since = Clock::now();
        }
        return Clock::now() - quiet_since;
    };
    pump(Clock::now() + kEndLimit, [&] {
        if (ended_) return true;
        if (quiet() < kQuietTime) return false;
        Reading reading = reading_stdin();
        if (reading == Reading::unknown) return quiet() >= kQuietTimeUnseen;
        if (reading == Reading::no) return false;
        // Blocked in the read: whatever it wrote before is in the pipes now, so take it too.
        collect();
        return quiet() >= kQuietTime;
    });
    return running();
}

Result Session::finish(milliseconds limit) {
    pump(Clock::now() + limit, [&] { return ended_ && out_ < 0 && err_ < 0; });
    if (running()) {
        result_.timed_out = true;
        kill(pid_, SIGKILL);
        reap(true);
        pump(Clock::now() + milliseconds(1000), [&] { return out_ < 0 && err_ < 0; });
    }
    return result_;
}

Result run(const std::string& path, const std::string& input, milliseconds limit) {
    Session session(path);
    session.send(input);
    session.close_input();
    return session.finish(limit);
}

Result run_open(const std::string& path, const std::string& input, milliseconds limit) {
    Session session(path);
    session.send(input);
    return session.finish(limit);
}

std::string escaped(const std::string& bytes) {
    std::string text;
    for (unsigned char c : bytes) {
        switch (c) {
            case '\n':
                text += "\\n";
                break;
            case '\t':
                text += "\\t";
                break;
            case '\r':
                text += "\\r";
                break;
            case '\\':
                text += "\\\\";
                break;
            default:
                if (c < 0x20 || c >= 0x7f) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02x", c);
                    text += hex;
                } else {
                    text += static_cast<char>(c);
                }
        }
    }
    return text;
}

std::ostream& operator<<(std::ostream& os, const Result& r) {
    os << "\n  stdout: \"" << escaped(r.out) << "\"\n  stderr: \"" << escaped(r.err) << "\"\n  ";
    if (r.timed_out)
        os << "killed at the time limit";
    else if (r.exited)
        os << "exit code " << r.exit_code;
    else
        os << "ended by signal " << r.signal;
    return os << "\n";
}

}  // namespace console
