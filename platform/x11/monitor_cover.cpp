/*
 * Makes a window over the given area, has the X server fill it with one colour, and hands key
 * presses, button presses and pointer motion to the callback. Events reach HandleEvent through the
 * event loop, where the constructor registers the window.
 */
#include "platform/x11/monitor_cover.h"

#include "platform/x11/x11_display.h"

namespace velk::x11 {

MonitorCover::MonitorCover(X11Display& display, X11EventLoop& loop, const forms::Rect& area,
                           unsigned long backgroundPixel,
                           std::function<void(const XEvent&)> forward)
    : display_(display), loop_(loop), forward_(std::move(forward)) {
    XSetWindowAttributes attributes{};
    // The server itself fills the window: it shows nothing but the colour.
    attributes.background_pixel = backgroundPixel;
    // The window manager leaves such a window alone, so it gets no frame and keeps its place.
    attributes.override_redirect = True;
    attributes.event_mask =
        KeyPressMask | ButtonPressMask | PointerMotionMask | StructureNotifyMask;
    Display* x = display.Get();
    window_ = UniqueWindow(
        x, XCreateWindow(x, display.Root(), area.left, area.top,
                         static_cast<unsigned>(area.Width()), static_cast<unsigned>(area.Height()),
                         0, display.Depth(), InputOutput, display.ScreenVisual(),
                         CWBackPixel | CWOverrideRedirect | CWEventMask, &attributes));
    loop_.AddTarget(window_.get(), *this);
    // The pointer may be hidden already when this cover is made, so it takes over the loop's state
    // before it is mapped.
    HidePointer(loop_.PointerHidden());
    XMapRaised(x, window_.get());
}

MonitorCover::~MonitorCover() { loop_.RemoveTarget(window_.get()); }

void MonitorCover::HandleEvent(const XEvent& event) {
    switch (event.type) {
    case KeyPress:
    case ButtonPress:
    case MotionNotify: forward_(event); break;
    // The server's window is gone by now, so the owner gives up the number without destroying it
    // again.
    case DestroyNotify: window_.release(); break;
    default: break;
    }
}

void MonitorCover::HidePointer(bool hidden) {
    XDefineCursor(display_.Get(), window_.get(), hidden ? display_.BlankCursor() : kNone);
}

void MonitorCover::SetBackground(unsigned long pixel) {
    XSetWindowBackground(display_.Get(), window_.get(), pixel);
    // A new background alone changes no pixel on screen; clearing the window paints it.
    XClearWindow(display_.Get(), window_.get());
}

}  // namespace velk::x11
