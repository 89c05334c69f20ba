/*
 * Turns Xinerama's screen list into rectangles with a primary flag, falling back to the whole X
 * screen when that list is inactive, null or empty. ListMonitors therefore returns at least one
 * entry, and PrimaryMonitorArea picks from such a list, giving an empty rectangle if no primary is
 * found.
 */
#include "platform/x11/xlib.h"
#include "platform/x11/x11_monitors.h"


#include <memory>

namespace velk::x11 {

std::vector<forms::Monitor> ListMonitors(Display* display, int screen) {
    std::vector<forms::Monitor> monitors;
    int count = 0;
    if (XineramaIsActive(display)) {
        // Xlib allocates the array, so XFree releases it, not delete.
        std::unique_ptr<XineramaScreenInfo, int (*)(void*)> screens(
            XineramaQueryScreens(display, &count), XFree);
        for (int i = 0; screens && i < count; ++i) {
            // Origin plus size gives the far edges: 1280 wide at x 1920 spans 1920 to 3200.
            const XineramaScreenInfo& s = screens.get()[i];
            // Xinerama lists the primary output first.
            monitors.push_back({forms::Rect{s.x_org, s.y_org, s.x_org + s.width,
                                            s.y_org + s.height},
                                i == 0});
        }
    }
    if (monitors.empty()) {
        monitors.push_back({forms::Rect{0, 0, DisplayWidth(display, screen),
                                        DisplayHeight(display, screen)},
                            true});
    }
    return monitors;
}

forms::Rect PrimaryMonitorArea(const std::vector<forms::Monitor>& monitors) {
    const auto primary = forms::PrimaryMonitor(monitors);
    return primary ? monitors[*primary].area : forms::Rect{};
}

}  // namespace velk::x11
