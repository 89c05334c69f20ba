// The window manager's steps the program asks for, on X11. X has no window
// styles or owners: a window embedded in another is simply its child.
#pragma once

#include "platform/window_manager.h"

namespace velk::linux_common {
class LinuxProcess;
}

namespace velk::x11 {

class X11Display;
class X11EventLoop;

class X11WindowManager : public forms::WindowManager {
public:
    X11WindowManager(X11Display& display, X11EventLoop& loop, linux_common::LinuxProcess& process)
        : display_(display), loop_(loop), process_(process) {}

    std::optional<forms::Rect> PreviewPane(forms::NativeHandle host) override;
    void EmbedInPane(forms::NativeHandle window, forms::NativeHandle host,
                     const forms::Rect& area) override;
    // SaverRunning keeps the default: no copy of the program looks for
    // another on X11 (XScreenSaver runs one per monitor on purpose), so
    // there is never one to find.
    void HidePointer(bool hidden) override;

private:
    X11Display& display_;
    X11EventLoop& loop_;
    linux_common::LinuxProcess& process_;
};

}  // namespace velk::x11
