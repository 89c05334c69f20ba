// Windows test support: starting Velk.scr (or any program) under test,
// waiting for it to end, and ending whatever a test leaves running.
//
//   VelkPath()                 Windows path of the Velk.scr under test: the
//                              x86_64 or the i686 one (the switch is in
//                              builds.h), or VELK_SCR's file when it is set
//   ToWindowsPath(unixPath)    a Linux path as Windows programs name it (Z:)
//   StartVelk(arguments)       starts it with that argument text
//   StartProgram(path, args)   starts any program (path quoted for you)
//   Process                    owns a started process: Id(), Handle(),
//                              WaitForExit(ms) -> exit code or nothing,
//                              IsRunning(), Terminate(); the destructor
//                              terminates a process that still runs
//   RunCommand(line, ms)       runs a console command, captures its output
//   RunLinuxCommand(cmd, ms)   runs a /bin/sh command line on the Linux side
//                              (xdotool, import, ...) with the test's DISPLAY,
//                              under timeout(1): killed at `ms`, so it never
//                              outlives the test; true when it exited with
//                              status 0 in time
//   LinuxTempPath(stem)        a fresh /tmp path of this test program's own,
//                              distinct from the other architecture's suite
//   ProcessIdsNamed(name)      ids of the running processes of that
//                              executable file name (e.g. "Velk.scr")
//   TerminateProcessesNamed(name, ms)
//                              ends them all and waits for them to go
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/handles.h"

namespace velk::wine {

std::string VelkPath();
std::string ToWindowsPath(std::string unixPath);

class Process {
public:
    Process() = default;
    explicit Process(PROCESS_INFORMATION info);
    ~Process();
    Process(Process&&) noexcept = default;
    Process& operator=(Process&& other) noexcept;

    DWORD Id() const { return id_; }
    HANDLE Handle() const { return process_.get(); }
    bool IsRunning() const;

    // The exit code once the process has ended within `timeoutMs`.
    std::optional<DWORD> WaitForExit(DWORD timeoutMs) const;

    // Ends the process (if it still runs) and waits until it is gone.
    void Terminate();

private:
    DWORD id_ = 0;
    win32::UniqueKernelHandle process_;
};

// Starts `path` with the argument text appended after one space, exactly as
// given (so leading and trailing blanks reach the program). An empty text
// gives a command line of the quoted path alone. Fails the calling test
// through an exception when the program cannot be started.
Process StartProgram(const std::string& path, const std::string& arguments);
Process StartVelk(const std::string& arguments);

struct CommandResult {
    DWORD exitCode = 0;
    std::string output;  // stdout and stderr together, '\r' removed
};

// Runs a command line (e.g. "reg query ...") with its output captured.
// A command that does not end within `timeoutMs` is terminated and
// reported with exit code WAIT_TIMEOUT.
CommandResult RunCommand(const std::string& commandLine, DWORD timeoutMs = 20000);

bool RunLinuxCommand(const std::string& command, DWORD timeoutMs = 10000);

// "/tmp/velk-<stem>-<prefix>-<process id>-<n>": a Windows process id alone
// is no name of its own, since both suites' wine servers count ids alike.
std::string LinuxTempPath(const std::string& stem);

std::vector<DWORD> ProcessIdsNamed(const std::string& exeName);
void TerminateProcessesNamed(const std::string& exeName, DWORD timeoutMs = 5000);

}  // namespace velk::wine
