// A form's native window on X11. It is made as a hidden, undecorated window
// of the root; the saver shows it over the primary monitor with the
// keyboard and pointer grabbed, while a window put inside another one (the
// window XScreenSaver gives a module) follows that window's size and ends
// the program quietly when it is destroyed.
#pragma once


#include <memory>
#include <vector>

#include "platform/x11/xlib.h"
#include "platform/form.h"
#include "platform/shown_images.h"
#include "platform/window_peer.h"
#include "platform/x11/monitor_cover.h"
#include "platform/x11/window_surface.h"
#include "platform/x11/x11_event_loop.h"
#include "platform/x11/x_owners.h"

namespace velk::x11 {

class X11Display;

class X11Window : public forms::WindowPeer, public EventTarget {
public:
    X11Window(X11Display& display, X11EventLoop& loop, forms::Form& form);
    ~X11Window() override;
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    forms::NativeHandle Handle() const override;
    void Show() override;
    void Destroy() override;
    void CaptionChanged() override;
    void BackColorChanged() override;
    void WindowStateChanged() override;
    void CoverOtherMonitors() override;
    void Repaint(const std::vector<forms::Rect>& areas) override;
    void TimerChanged(const forms::Timer& timer) override;
    // Controls() keeps the default: the cover window has no native
    // controls, and the dialog, which has them, does not run on X11.

    void HandleEvent(const XEvent& event) override;
    void PaintDamage() override;
    void HidePointer(bool hidden) override;

    // The window now lies inside `parent`: from now on it takes the
    // parent's size whenever that changes.
    void FollowParent(Window parent);

private:
    void HandleOwnEvent(const XEvent& event);
    void StopTimers();
    void HandleInput(const XEvent& event);
    void CoverPrimaryMonitor();
    void Grab();
    void StopFollowing();
    void DamageAll();
    void ForgetWindow();

    X11Display& display_;
    X11EventLoop& loop_;
    forms::Form& form_;
    UniqueWindow window_;
    std::unique_ptr<WindowSurface> surface_;
    // What a paint shows, kept from one paint to the next.
    std::vector<forms::ShownImage> images_;
    std::vector<ShownPicture> shown_;
    std::vector<std::unique_ptr<MonitorCover>> covers_;
    Window followed_ = 0;  // the parent whose size the window takes
    int width_ = 0, height_ = 0;
    int rootX_ = 0, rootY_ = 0;  // where the window's top-left corner lies on the screen
    bool takesInput_ = false;    // shown as the saver: input reaches the form
    bool grabbed_ = false;
};

}  // namespace velk::x11
