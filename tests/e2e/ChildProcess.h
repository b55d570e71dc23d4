// A program the tests start, killed at the end unless it ended itself.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

namespace e2e {

class ChildProcess {
  public:
    // Starts the program (a path) without arguments, with this process's
    // environment.
    explicit ChildProcess(const std::string& program);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // The exit code once it has ended within the limit (128 + the signal
    // when a signal ended it).
    std::optional<int> WaitForExit(std::chrono::milliseconds limit);

  private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

}  // namespace e2e
