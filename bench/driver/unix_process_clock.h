// CPU time of a process started under Wine, from the kernel's own account.
//
// Wine answers GetProcessTimes for another process with the caller's own
// times, so there the driver reads /proc through Wine's drive Z: instead:
// the process is the one whose command line is the program's path, the
// most recently started if there are several, and its time is the sum of
// the nanosecond run times (schedstat) of its threads.
#pragma once

#include <optional>
#include <string>

namespace bench {

// True when this program runs under Wine.
bool RunningUnderWine();

class UnixProcessClock {
public:
    // `programPath` as it was handed to CreateProcess, without quotes.
    explicit UnixProcessClock(std::string programPath) : programPath_(std::move(programPath)) {}

    // CPU time so far in milliseconds, or nothing while the process cannot be found.
    std::optional<double> Milliseconds();

private:
    bool FindProcess();

    std::string programPath_;
    std::string procDirectory_;  // Z:\proc\<pid>, once found
};

}  // namespace bench
