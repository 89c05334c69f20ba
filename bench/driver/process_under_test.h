// One started copy of a saver, seen from outside: its process, its window
// and what the system reports about its CPU time, memory and objects.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "scoped_handles.h"
#include "unix_process_clock.h"

namespace bench {

struct MemoryFigures {
    double workingSetMiB = 0;
    double peakWorkingSetMiB = 0;
    double privateMiB = 0;
    double peakPrivateMiB = 0;
};

struct GuiObjects {
    DWORD gdi = 0;
    DWORD user = 0;
};

class ProcessUnderTest {
public:
    ProcessUnderTest() = default;
    ~ProcessUnderTest();
    ProcessUnderTest(const ProcessUnderTest&) = delete;
    ProcessUnderTest& operator=(const ProcessUnderTest&) = delete;

    // Starts `program` with `arguments`. False if it failed.
    bool Start(const std::string& program, const std::string& arguments);

    // The largest visible top-level window of the process, or null.
    HWND FindVisibleWindow() const;

    bool HasEnded() const;
    // Waits up to `milliseconds` for the process to end.
    bool WaitForEnd(DWORD milliseconds) const;
    // Ends a process that did not end by itself, and waits for it.
    void Kill();

    // User plus kernel time so far, in milliseconds; nothing if unknown.
    // Under Wine this counts only the threads running now, to the
    // nanosecond: for spans in which the process keeps its threads.
    std::optional<double> CpuMilliseconds();
    // The same for every thread the process has had; under Wine in steps
    // of 10 ms.
    std::optional<double> TotalCpuMilliseconds();
    std::optional<MemoryFigures> Memory() const;
    GuiObjects Objects() const;

private:
    std::unique_ptr<ScopedFile> process_;
    std::unique_ptr<ScopedFile> thread_;
    DWORD processId_ = 0;
    std::unique_ptr<UnixProcessClock> unixClock_;  // under Wine only
};

}  // namespace bench
