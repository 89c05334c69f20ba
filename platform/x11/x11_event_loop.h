// The one event loop of the Linux program: X events of the program's
// windows and the windows' timers, delivered one at a time; after each,
// every window paints what it has to.
#pragma once


#include <map>
#include <memory>

#include "platform/x11/xlib.h"
#include "platform/event_loop.h"
#include "platform/x11/timer_queue.h"

namespace velk::x11 {

class X11Display;

// A window of the program that takes X events: a form's window, or one of
// the plain windows covering the other monitors.
class EventTarget {
public:
    virtual ~EventTarget() = default;
    virtual void HandleEvent(const XEvent& event) = 0;
    // Paints what changed since the last call.
    virtual void PaintDamage() {}
    // Shows the empty pointer shape over the window, or the usual one.
    virtual void HidePointer(bool hidden) = 0;
};

class X11EventLoop : public forms::EventLoop {
public:
    explicit X11EventLoop(X11Display& display) : display_(display) {}

    std::unique_ptr<forms::WindowPeer> CreateWindowPeer(forms::Form& form) override;
    int Run() override;
    void Quit(int exitCode) override;

    // Events of `window` go to `target` until it is removed.
    void AddTarget(Window window, EventTarget& target);
    void RemoveTarget(Window window);
    TimerQueue& Timers() { return timers_; }
    EventTarget* TargetOf(Window window) const;

    // Whether the program's windows hide the pointer; windows made later
    // take the same state.
    void HidePointer(bool hidden);
    bool PointerHidden() const { return pointerHidden_; }

private:
    void Dispatch(const XEvent& event);
    void PaintAll();
    void WaitForWork();

    X11Display& display_;
    std::map<Window, EventTarget*> targets_;
    TimerQueue timers_;
    bool pointerHidden_ = false;
    bool quit_ = false;
    int exitCode_ = 0;
};

}  // namespace velk::x11
