#include "platform/x11/x11_window_manager.h"

#include <algorithm>

#include "platform/x11/x11_display.h"
#include "platform/x11/x11_event_loop.h"
#include "platform/linux/linux_process.h"
#include "platform/x11/x11_window.h"
#include "platform/x11/x_errors.h"

namespace velk::x11 {
namespace {

// Window numbers from the command line are 32-bit; a larger or negative
// number names no window.
bool ToWindow(forms::NativeHandle handle, Window& window) {
    if (handle <= 0 || handle > 0xFFFFFFFF) return false;
    window = static_cast<Window>(handle);
    return true;
}

}  // namespace

std::optional<forms::Rect> X11WindowManager::PreviewPane(forms::NativeHandle handle) {
    Window window;
    if (!ToWindow(handle, window)) return std::nullopt;
    XWindowAttributes attributes;
    ErrorTrap trap(display_.Get());
    if (XGetWindowAttributes(display_.Get(), window, &attributes) == 0 || trap.Failed()) {
        return std::nullopt;
    }
    return forms::Rect{0, 0, attributes.width, attributes.height};
}

// The pane becomes the window's parent, and the window follows the pane's
// size from then on; then it is placed and mapped.
void X11WindowManager::EmbedInPane(forms::NativeHandle child, forms::NativeHandle host,
                                   const forms::Rect& area) {
    Window childWindow, parentWindow;
    if (!ToWindow(child, childWindow) || !ToWindow(host, parentWindow)) return;
    {
        ErrorTrap trap(display_.Get());
        XReparentWindow(display_.Get(), childWindow, parentWindow, 0, 0);
        if (trap.Failed()) {
            // The window to draw into went between the program's look at it
            // and now: there is nothing left to draw for.
            process_.EndNow(0);
        }
    }
    if (auto* window = dynamic_cast<X11Window*>(loop_.TargetOf(childWindow))) {
        window->FollowParent(parentWindow);
    }
    XMoveResizeWindow(display_.Get(), childWindow, area.left, area.top,
                      static_cast<unsigned>(std::max(1, area.Width())),
                      static_cast<unsigned>(std::max(1, area.Height())));
    XMapRaised(display_.Get(), childWindow);
}

void X11WindowManager::HidePointer(bool hidden) { loop_.HidePointer(hidden); }

}  // namespace velk::x11
