// The Linux program's backends as its `main` starts them: each runs the
// portable program on its display system with the options given, and
// returns the process's exit code. One whose display system cannot be
// reached writes one line on standard error naming what it tried, and
// returns 1.
#pragma once

#include <string_view>

#include "platform/linux/command_options.h"

namespace velk::linux_common {

// platform/x11/x11_program.cpp. `alsoTried`, when not empty, is what an
// earlier attempt on another display system found; a failure's line names
// both.
int RunOnX11(const CommandOptions& options, std::string_view alsoTried = {});
// platform/wayland/wayland_program.cpp. Where Wayland was chosen only
// because WAYLAND_DISPLAY is set, a compositor that cannot be reached
// leaves the run to X11 (a Wayland session usually offers an X server too);
// --wayland insists.
int RunOnWayland(const CommandOptions& options);

}  // namespace velk::linux_common
