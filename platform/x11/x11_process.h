// The process as the program sees it on Linux: the run mode's switch that
// the options stand for, no single-instance guard, and the immediate end.
#pragma once

#include <string>

#include "platform/process.h"
#include "platform/linux/command_options.h"

namespace velk::x11 {

using linux_common::CommandOptions;

// The command line the program's start-up reads: a window option is the
// preview switch with that window's number (the saver draws inside it and
// takes no input); no window option is the saver's switch.
std::string StartupCommandLine(const CommandOptions& options, unsigned long rootWindow);

class X11Process : public forms::Process {
public:
    explicit X11Process(std::string commandLine) : commandLine_(std::move(commandLine)) {}
    std::string CommandLine() override { return commandLine_; }
    // XScreenSaver starts one copy per monitor, all of them wanted.
    bool PrevInstance() override { return false; }
    [[noreturn]] void EndNow(int exitCode) override;

private:
    std::string commandLine_;
};

}  // namespace velk::x11
