// A program started by a test: its standard output and error kept in files, its end
// awaited with a bound. The destructor kills and reaps a child that is still
// running, so a failing test leaves no process behind.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velk::linux_test {

class ChildProcess {
public:
    // Starts argv[0] (a path, or a name found on PATH) with the test's
    // environment plus `environment` (an empty value unsets the variable).
    explicit ChildProcess(const std::vector<std::string>& argv,
                          const std::map<std::string, std::string>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    bool Running();
    void Signal(int signal);
    // The wait status once the process has ended within `limit`; nothing if
    // it still runs then.
    std::optional<int> Wait(std::chrono::milliseconds limit);
    // What it wrote to standard output and to standard error so far.
    std::string Output() const;
    std::string ErrorOutput() const;

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string outputFile_;
    std::string errorFile_;
};

// Runs a command to its end (at most `limit`) and returns its wait status;
// -1 when it had to be killed.
int RunCommand(const std::vector<std::string>& argv,
               std::chrono::milliseconds limit = std::chrono::seconds(30),
               const std::map<std::string, std::string>& environment = {});

// The running processes whose executable is `path`.
std::vector<pid_t> ProcessesOf(const std::string& path);

// Describes a wait status for a failure message: "exit 2", "signal 15".
std::string DescribeStatus(int status);

}  // namespace velk::linux_test
