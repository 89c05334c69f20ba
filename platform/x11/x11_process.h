// The command line that the X11 program's start-up reads, from its options.
#pragma once

#include <string>

#include "platform/linux/command_options.h"

namespace velk::x11 {

// A window option is the preview switch with that window's number (the
// saver draws inside it and takes no input); no window option is the
// saver's switch.
std::string StartupCommandLine(const linux_common::CommandOptions& options,
                               unsigned long rootWindow);

}  // namespace velk::x11
