// The window manager's operations that the program itself asks for, on any
// window by its number: windows of other programs (the screen-saver host's
// preview pane, a running copy of the saver) as well as its own.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/rect.h"

namespace velk::forms {

// A native window as a number. 32-bit numbers from the command line become
// window numbers by sign extension, as the system converts them.
using NativeHandle = intptr_t;

class WindowManager {
public:
    virtual ~WindowManager() = default;

    // The number names a window that exists now.
    virtual bool WindowExists(NativeHandle window) = 0;
    // A top-level window whose title is exactly `title`, of any program;
    // 0 when there is none.
    virtual NativeHandle FindTopLevelWindow(std::string_view title) = 0;
    // The mouse pointer shows while its display count is 0 or more; each
    // call moves the count one up (show) or down (hide) and returns it.
    virtual int ShowPointer(bool show) = 0;
    // The window's inside, where its own drawing goes: left and top are 0,
    // right and bottom its width and height. All 0 for a number that names
    // no window.
    virtual Rect ClientArea(NativeHandle window) = 0;

    // Putting a window inside another one, in the order the program takes
    // these steps. None reports whether it worked.
    // The window becomes a child window; every style it has stays.
    virtual void AddChildStyle(NativeHandle window) = 0;
    // The window's inside becomes the child's place: the child moves with
    // it and shows only within it.
    virtual void SetParentWindow(NativeHandle child, NativeHandle parent) = 0;
    // The window keeps `owner` as the window it belongs to, too.
    virtual void SetOwnerWindow(NativeHandle window, NativeHandle owner) = 0;
    // Moves and sizes the window to `area` (in its parent's inside) and
    // shows it, without making it active and without changing which
    // windows it lies above or below.
    virtual void PlaceAndShow(NativeHandle window, const Rect& area) = 0;
};

}  // namespace velk::forms
