// Which monitors the saver covers with plain windows, and how those windows
// follow a change of the monitor layout. Pure functions over rectangles in
// the virtual screen's physical pixels (the primary monitor's top-left
// corner is 0, 0; others may lie at negative coordinates).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "platform/rect.h"

namespace velk::forms {

struct Monitor {
    Rect area;
    bool primary = false;
};

// The monitor that carries the design, where Windows has its primary
// monitor: the one the system marks primary; where it marks none (Wayland
// has no such mark), the one whose top-left corner is the origin, where
// desktops put their main monitor; else the first listed. Nothing when
// there is no monitor.
std::optional<size_t> PrimaryMonitor(std::span<const Monitor> monitors);

// The areas that need a plain window: every monitor but the primary, which
// the cover window itself covers. Empty monitors and repeats (a mirrored
// monitor reports the same area twice) need none.
std::vector<Rect> OtherMonitorAreas(const std::vector<Monitor>& monitors);

// What to do with the windows that are open so that they cover exactly the
// areas needed: windows already in place stay untouched, the others move to
// an area still uncovered, and only then are windows opened or closed.
struct CoverPlan {
    struct Move {
        size_t window;  // index into the open windows
        Rect area;
    };
    std::vector<Move> moves;
    std::vector<Rect> opens;
    std::vector<size_t> closes;  // indices into the open windows, ascending
};

CoverPlan PlanCovers(const std::vector<Rect>& open, const std::vector<Rect>& needed);

}  // namespace velk::forms
