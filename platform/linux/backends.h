// The Linux program's backends as its `main` starts them: each runs the
// portable program on its display system with the options given, and
// returns the process's exit code. One whose display system cannot be
// reached writes one line on standard error naming what it tried, and
// returns 1.
#pragma once

#include "platform/linux/command_options.h"

namespace velk::linux_common {

// platform/x11/x11_program.cpp
int RunOnX11(const CommandOptions& options);
// platform/linux/wayland_unavailable.cpp, until the Wayland backend gives
// its own.
int RunOnWayland(const CommandOptions& options);

}  // namespace velk::linux_common
