// A plain window over one monitor that the saver's own window does not
// cover: the form's background colour, no pointer of its own, and its
// input handed to the form's window as if it had happened there.
#pragma once

#include <functional>

#include "platform/rect.h"
#include "platform/x11/x11_event_loop.h"
#include "platform/x11/x_owners.h"

namespace velk::x11 {

class X11Display;

class MonitorCover : public EventTarget {
public:
    // `forward` gets the input events, unchanged (their root coordinates
    // say where they happened).
    MonitorCover(X11Display& display, X11EventLoop& loop, const forms::Rect& area,
                 unsigned long backgroundPixel, std::function<void(const XEvent&)> forward);
    ~MonitorCover() override;
    MonitorCover(const MonitorCover&) = delete;
    MonitorCover& operator=(const MonitorCover&) = delete;

    void HandleEvent(const XEvent& event) override;
    void HidePointer(bool hidden) override;
    void SetBackground(unsigned long pixel);

private:
    X11Display& display_;
    X11EventLoop& loop_;
    UniqueWindow window_;
    std::function<void(const XEvent&)> forward_;
};

}  // namespace velk::x11
