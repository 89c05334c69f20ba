// The window manager's operations the program asks for, on X11. X has no
// window styles or owners: a window inside another is simply its child.
#pragma once

#include "platform/window_manager.h"

namespace velk::x11 {

class X11Display;
class X11EventLoop;
class X11Process;

class X11WindowManager : public forms::WindowManager {
public:
    X11WindowManager(X11Display& display, X11EventLoop& loop, X11Process& process)
        : display_(display), loop_(loop), process_(process) {}

    bool WindowExists(forms::NativeHandle window) override;
    // No copy of the program looks for another on X11 (XScreenSaver runs
    // one per monitor on purpose), so there is never one to find.
    forms::NativeHandle FindTopLevelWindow(std::string_view title) override;
    int ShowPointer(bool show) override;
    forms::Rect ClientArea(forms::NativeHandle window) override;
    void AddChildStyle(forms::NativeHandle window) override;
    void SetParentWindow(forms::NativeHandle child, forms::NativeHandle parent) override;
    void SetOwnerWindow(forms::NativeHandle window, forms::NativeHandle owner) override;
    void PlaceAndShow(forms::NativeHandle window, const forms::Rect& area) override;

private:
    X11Display& display_;
    X11EventLoop& loop_;
    X11Process& process_;
    int pointerCount_ = 0;
};

}  // namespace velk::x11
