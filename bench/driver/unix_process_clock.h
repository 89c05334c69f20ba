// CPU time of a process started under Wine, from the kernel's own account.
//
// Wine answers GetProcessTimes for another process with the caller's own
// times, so there the driver reads /proc through Wine's drive Z: instead:
// the process is the one whose command line names the program's path (first,
// or after qemu and Wine's 32-bit loader for an emulated i686 program), the
// most recently started if there are several, and its time is the sum of
// the nanosecond run times (schedstat) of its threads. A thread that has
// ended is no longer listed, so for spans in which threads may come and go
// there is also the whole process's account (/proc/<pid>/stat), which
// counts ended threads but steps in clock ticks of 10 ms.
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

    // CPU time so far in milliseconds, or nothing while the process cannot
    // be found: of the threads that are running now, to the nanosecond.
    std::optional<double> Milliseconds();
    // Of every thread the process has had, in steps of 10 ms.
    std::optional<double> WholeProcessMilliseconds();

private:
    bool FindProcess();

    std::string programPath_;
    std::string procDirectory_;  // Z:\proc\<pid>, once found
};

}  // namespace bench
