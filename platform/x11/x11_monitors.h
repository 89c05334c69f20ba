// The monitors of the X screen, from Xinerama (which XRandR servers also
// answer): one rectangle each, the primary first. A screen without
// Xinerama is one monitor.
#pragma once


#include <vector>

#include "platform/x11/xlib.h"
#include "platform/monitor_layout.h"

namespace velk::x11 {

std::vector<forms::Monitor> ListMonitors(Display* display, int screen);

// The primary monitor's area, where the saver's own window goes.
forms::Rect PrimaryMonitorArea(const std::vector<forms::Monitor>& monitors);

}  // namespace velk::x11
