#include "platform/x11/x11_event_loop.h"

#include <poll.h>

#include <cerrno>

#include "platform/x11/x11_display.h"
#include "platform/x11/x11_window.h"

namespace velk::x11 {

std::unique_ptr<forms::WindowPeer> X11EventLoop::CreateWindowPeer(forms::Form& form) {
    return std::make_unique<X11Window>(display_, *this, form);
}

void X11EventLoop::AddTarget(Window window, EventTarget& target) { targets_[window] = &target; }
void X11EventLoop::RemoveTarget(Window window) { targets_.erase(window); }

EventTarget* X11EventLoop::TargetOf(Window window) const {
    const auto found = targets_.find(window);
    return found == targets_.end() ? nullptr : found->second;
}

void X11EventLoop::HidePointer(bool hidden) {
    pointerHidden_ = hidden;
    for (const auto& [window, target] : targets_) target->HidePointer(hidden);
}

void X11EventLoop::Quit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

int X11EventLoop::Run() {
    Display* display = display_.Get();
    quit_ = false;
    PaintAll();
    while (!quit_) {
        // Every event already read, then every tick that is due, then wait.
        while (!quit_ && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            Dispatch(event);
            PaintAll();
        }
        if (quit_) break;
        timers_.RunDue(Clock::now());
        PaintAll();
        if (quit_) break;
        if (XPending(display) == 0) WaitForWork();
    }
    XFlush(display);
    return exitCode_;
}

void X11EventLoop::Dispatch(const XEvent& event) {
    const auto found = targets_.find(event.xany.window);
    if (found != targets_.end()) found->second->HandleEvent(event);
}

void X11EventLoop::PaintAll() {
    // A paint may not add or remove windows, but copy the list anyway: it
    // is short, and a target's removal must not disturb the walk.
    std::vector<EventTarget*> targets;
    for (const auto& [window, target] : targets_) targets.push_back(target);
    for (EventTarget* target : targets) target->PaintDamage();
    XFlush(display_.Get());
}

// Sleeps until the server sends something or the next timer is due.
void X11EventLoop::WaitForWork() {
    int timeoutMs = -1;
    if (const auto due = timers_.NextDue()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now());
        timeoutMs = left.count() < 0 ? 0 : static_cast<int>(std::min<int64_t>(left.count(), 1 << 30));
    }
    pollfd connection{ConnectionNumber(display_.Get()), POLLIN, 0};
    // A signal that interrupts the wait simply ends this round.
    poll(&connection, 1, timeoutMs);
}

}  // namespace velk::x11
