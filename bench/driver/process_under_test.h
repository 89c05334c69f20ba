// One started copy of a saver, seen from outside: its process, its window
// and what Windows reports about its CPU time, memory and objects.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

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
    // Starts `commandLine` (program path first, quoted). False if it failed.
    bool Start(const std::string& commandLine);
    ~ProcessUnderTest();
    ProcessUnderTest() = default;
    ProcessUnderTest(const ProcessUnderTest&) = delete;
    ProcessUnderTest& operator=(const ProcessUnderTest&) = delete;

    // The largest visible top-level window of the process, or null.
    HWND FindVisibleWindow() const;

    bool HasEnded() const;
    // Waits up to `milliseconds` for the process to end.
    bool WaitForEnd(DWORD milliseconds) const;
    // Ends a process that did not end by itself, and waits for it.
    void Kill();

    // User plus kernel time so far, in milliseconds.
    double CpuMilliseconds() const;
    std::optional<MemoryFigures> Memory() const;
    GuiObjects Objects() const;

private:
    PROCESS_INFORMATION info_ = {};
};

}  // namespace bench
