// The process as the program sees it on Linux: the run mode's switch that
// the options stand for, no single-instance guard, and the immediate end.
#pragma once

#include <string>

#include "platform/process.h"

namespace velk::linux_common {

class LinuxProcess : public forms::Process {
public:
    explicit LinuxProcess(std::string commandLine) : commandLine_(std::move(commandLine)) {}
    std::string CommandLine() override { return commandLine_; }
    // XScreenSaver starts one copy per monitor, all of them wanted; a
    // Wayland session starts the one its idle manager asks for.
    bool PrevInstance() override { return false; }
    [[noreturn]] void EndNow(int exitCode) override;

private:
    std::string commandLine_;
};

}  // namespace velk::linux_common
