// The event loop of the X11 backend: the Linux poll loop fed with the X
// connection. X events of the program's windows and the windows' timers
// are delivered one at a time; after each, every window paints what it has
// to.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/x11/xlib.h"
#include "platform/event_loop.h"
#include "platform/linux/poll_loop.h"

namespace velk::x11 {

using linux_common::Clock;
using linux_common::TimerQueue;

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

class X11EventLoop : public forms::EventLoop, private linux_common::PollLoop::Connection {
public:
    explicit X11EventLoop(X11Display& display) : display_(display) {}

    std::unique_ptr<forms::WindowPeer> CreateWindowPeer(forms::Form& form) override;
    int Run() override;
    void Quit(int exitCode) override;

    // Events of `window` go to `target` until it is removed.
    void AddTarget(Window window, EventTarget& target);
    void RemoveTarget(Window window);
    TimerQueue& Timers() { return loop_.Timers(); }
    EventTarget* TargetOf(Window window) const;

    // Whether the program's windows hide the pointer; windows made later
    // take the same state.
    void HidePointer(bool hidden);
    bool PointerHidden() const { return pointerHidden_; }

private:
    // The loop's side of the connection.
    int Fd() const override;
    void DispatchPending() override;
    bool PrepareToWait() override;
    void AfterWork() override;

    void Dispatch(const XEvent& event);

    X11Display& display_;
    linux_common::PollLoop loop_;
    std::map<Window, EventTarget*> targets_;
    std::vector<EventTarget*> painting_;  // AfterWork's copy of the targets
    bool pointerHidden_ = false;
};

}  // namespace velk::x11
