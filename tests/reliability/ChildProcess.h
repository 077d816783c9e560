#pragma once
// Runs a piece of a test in a child process: a game that hangs on a file then fails the test
// (the child is killed after a time limit) instead of stalling the whole suite, and two games
// can work on one player's folder at the same moment. The child reports a line of text back
// through a pipe; it ends with _exit, so the parent's fixtures and test framework are untouched.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace bastiron::testing {

class ChildProcess {
 public:
  explicit ChildProcess(const std::function<std::string()>& work) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      std::string report;
      try {
        report = work();
      } catch (const std::exception& e) {
        report = std::string("exception: ") + e.what();
      } catch (...) {
        report = "exception";
      }
      for (std::size_t done = 0; done < report.size();) {
        const ssize_t n = ::write(fds[1], report.data() + done, report.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      ::_exit(0);
    }
    ::close(fds[1]);
    if (pid_ < 0) {
      ::close(fds[0]);
      return;
    }
    fd_ = fds[0];
  }
  ~ChildProcess() { Finish(0); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The child's report, or nullopt when it did not finish within `seconds` (it is killed then)
  // or could not be started.
  std::optional<std::string> Finish(int seconds) {
    if (pid_ <= 0) return std::nullopt;
    std::string report;
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!ended) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buf[4096];
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n > 0)
        report.append(buf, static_cast<std::size_t>(n));
      else
        ended = true;  // the child closed its end: it has finished
    }
    if (!ended) ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    ::close(fd_);
    pid_ = -1;
    if (!ended || !WIFEXITED(status)) return std::nullopt;
    return report;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
};

// Runs `work` in a child and waits for its report at most `seconds`.
inline std::optional<std::string> RunInChild(int seconds, const std::function<std::string()>& work) {
  ChildProcess child(work);
  return child.Finish(seconds);
}

}  // namespace bastiron::testing
