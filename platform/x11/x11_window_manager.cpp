#include "platform/x11/x11_window_manager.h"

#include "platform/x11/x11_display.h"
#include "platform/x11/x11_event_loop.h"
#include "platform/x11/x11_process.h"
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

bool X11WindowManager::WindowExists(forms::NativeHandle handle) {
    Window window;
    if (!ToWindow(handle, window)) return false;
    XWindowAttributes attributes;
    ErrorTrap trap(display_.Get());
    const Status got = XGetWindowAttributes(display_.Get(), window, &attributes);
    return got != 0 && !trap.Failed();
}

forms::NativeHandle X11WindowManager::FindTopLevelWindow(std::string_view) { return 0; }

int X11WindowManager::ShowPointer(bool show) {
    pointerCount_ += show ? 1 : -1;
    loop_.HidePointer(pointerCount_ < 0);
    return pointerCount_;
}

forms::Rect X11WindowManager::ClientArea(forms::NativeHandle handle) {
    Window window;
    if (!ToWindow(handle, window)) return {};
    Window root;
    int x, y;
    unsigned width, height, border, depth;
    ErrorTrap trap(display_.Get());
    if (!XGetGeometry(display_.Get(), window, &root, &x, &y, &width, &height, &border, &depth) ||
        trap.Failed()) {
        return {};
    }
    return {0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

void X11WindowManager::AddChildStyle(forms::NativeHandle) {}

void X11WindowManager::SetParentWindow(forms::NativeHandle child, forms::NativeHandle parent) {
    Window childWindow, parentWindow;
    if (!ToWindow(child, childWindow) || !ToWindow(parent, parentWindow)) return;
    ErrorTrap trap(display_.Get());
    XReparentWindow(display_.Get(), childWindow, parentWindow, 0, 0);
    if (trap.Failed()) {
        // The window to draw into went between the program's look at it
        // and now: there is nothing left to draw for.
        process_.EndNow(0);
    }
    if (auto* window = dynamic_cast<X11Window*>(loop_.TargetOf(childWindow))) {
        window->FollowParent(parentWindow);
    }
}

void X11WindowManager::SetOwnerWindow(forms::NativeHandle, forms::NativeHandle) {}

void X11WindowManager::PlaceAndShow(forms::NativeHandle handle, const forms::Rect& area) {
    Window window;
    if (!ToWindow(handle, window)) return;
    XMoveResizeWindow(display_.Get(), window, area.left, area.top,
                      static_cast<unsigned>(std::max(1, area.Width())),
                      static_cast<unsigned>(std::max(1, area.Height())));
    XMapRaised(display_.Get(), window);
}

}  // namespace velk::x11
