/*
 * Forks and execs a program with its output streams sent to temporary files, then tracks it with
 * non-blocking waitpid calls. Running is the one place that records the wait status; Signal, Wait
 * and the destructor go through it, so a process that has ended is reaped once and its pid is not
 * used afterwards. Files rather than pipes mean that a talkative child never blocks on a full
 * buffer, and its output can be read repeatedly, during the run or after it.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace velk::linux_test {

namespace {

// A new file in /tmp for one of the child's output streams: its descriptor,
// and its path in `path`.
int MakeOutputFile(const char* stream, std::string& path) {
    std::string pattern = std::string("/tmp/velk-test-") + stream + "-XXXXXX";
    // mkstemp replaces the six X's in place, so the pattern must be a writable string and holds
    // the real path afterwards.
    const int fd = mkstemp(pattern.data());
    if (fd < 0) throw std::runtime_error(std::string("cannot make a file for ") + stream);
    path = pattern;
    return fd;
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::map<std::string, std::string>& environment) {
    const int outputFd = MakeOutputFile("stdout", outputFile_);
    const int errorFd = MakeOutputFile("stderr", errorFile_);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // Its own process group, so that the test's terminal signals do not
        // reach it and it can be ended on its own.
        setpgid(0, 0);
        // This runs after the fork, so it changes the child's copy of the environment and leaves
        // the test's own as it was.
        for (const auto& [name, value] : environment) {
            if (value.empty()) unsetenv(name.c_str());
            else setenv(name.c_str(), value.c_str(), 1);
        }
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, 0);
        dup2(outputFd, 1);
        dup2(errorFd, 2);
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when execvp fails, for example for a program not found. _exit skips the
        // exit handlers and stdio buffers copied from the test; the parent sees exit code 127.
        _exit(127);
    }
    close(outputFd);
    close(errorFd);
}

ChildProcess::~ChildProcess() {
    // Running also reaps a child that has just ended, so the kill and the blocking waitpid apply
    // only to one not yet collected.
    if (Running()) {
        kill(pid_, SIGKILL);
        int status;
        waitpid(pid_, &status, 0);
    }
    unlink(outputFile_.c_str());
    unlink(errorFile_.c_str());
}

// The status is kept because waitpid can deliver it only once. With WNOHANG it returns 0 while the
// child runs and the pid once it has ended.
bool ChildProcess::Running() {
    if (status_) return false;
    int status;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
        return false;
    }
    return true;
}

void ChildProcess::Signal(int signal) {
    // An ended child keeps its pid until it is reaped, and Running has not reaped it here, so the
    // signal cannot hit another process that got the same number.
    if (Running()) kill(pid_, signal);
}

// The child is checked before the clock, so a limit of zero still polls once.
std::optional<int> ChildProcess::Wait(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (Running()) {
        if (std::chrono::steady_clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status_;
}

std::string ChildProcess::Output() const { return ReadWhole(outputFile_); }

std::string ChildProcess::ErrorOutput() const { return ReadWhole(errorFile_); }

int RunCommand(const std::vector<std::string>& argv, std::chrono::milliseconds limit,
               const std::map<std::string, std::string>& environment) {
    ChildProcess child(argv, environment);
    const auto status = child.Wait(limit);
    // On a timeout the destructor of `child` kills it as this returns. The result is a raw wait
    // status: exit code 2 comes back as 512, not 2.
    return status ? *status : -1;
}

std::string DescribeStatus(int status) {
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

// Compares with the target of /proc/PID/exe, which the kernel gives as a resolved absolute path,
// so a relative path or a symbolic link as `path` matches nothing.
std::vector<pid_t> ProcessesOf(const std::string& path) {
    namespace fs = std::filesystem;
    std::vector<pid_t> pids;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code error;  // a process that ends meanwhile has no link to read
        if (fs::read_symlink(entry.path() / "exe", error) == path) pids.push_back(std::stoi(name));
    }
    return pids;
}

}  // namespace velk::linux_test
