// The Wayland backend's place in the Linux program while this build has
// none: the Wayland backend's own RunOnWayland replaces this file in the
// program's sources.
#include <cstdio>

#include "platform/linux/backends.h"

namespace velk::linux_common {

int RunOnWayland(const CommandOptions&) {
    std::fputs("velk: Wayland is not available in this build; --x11 runs on X11 (DISPLAY)\n",
               stderr);
    return 1;
}

}  // namespace velk::linux_common
