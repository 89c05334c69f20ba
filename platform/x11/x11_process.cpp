#include "platform/x11/x11_process.h"

#include <cstdio>
#include <cstdlib>

namespace velk::x11 {

std::string StartupCommandLine(const CommandOptions& options, unsigned long rootWindow) {
    if (options.target == linux_common::Target::Standalone) return "/s";
    const unsigned long window = options.window ? *options.window : rootWindow;
    return "/p " + std::to_string(window);
}

void X11Process::EndNow(int exitCode) {
    std::fflush(nullptr);
    // The X server frees the program's windows with its connection.
    std::_Exit(exitCode);
}

}  // namespace velk::x11
