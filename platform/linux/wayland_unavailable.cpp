// The Wayland backend's place in the Linux program while this build has
// none: the Wayland backend's own RunOnWayland replaces this file in the
// program's sources.
#include <cstdio>

#include "platform/linux/backends.h"

namespace velk::linux_common {

// A Wayland session usually offers X11 programs a server too (Xwayland), so
// a run that chose Wayland only because WAYLAND_DISPLAY is set keeps working
// there as it did before; only an explicit --wayland is refused.
int RunOnWayland(const CommandOptions& options) {
    if (options.displaySystem != DisplaySystem::Wayland) return RunOnX11(options);
    std::fputs("velk: Wayland is not available in this build; --x11 runs on X11 (DISPLAY)\n",
               stderr);
    return 1;
}

}  // namespace velk::linux_common
