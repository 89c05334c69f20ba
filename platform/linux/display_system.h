// Which display system a run of the Linux program uses. Pure: it reads only
// the options and the WAYLAND_DISPLAY value it is handed.
#pragma once

#include <optional>
#include <string_view>

#include "platform/linux/command_options.h"

namespace velk::linux_common {

// A window option (--root, --window-id, which XScreenSaver passes) draws on
// X11, whatever else is given: the window is an X window. A standalone run
// uses the system --x11 or --wayland forces (the later one), else Wayland
// when `waylandDisplay` (WAYLAND_DISPLAY, absent when unset) names a
// compositor, and X11 otherwise. An empty WAYLAND_DISPLAY names none.
DisplaySystem ChooseDisplaySystem(const CommandOptions& options,
                                  std::optional<std::string_view> waylandDisplay);

}  // namespace velk::linux_common
