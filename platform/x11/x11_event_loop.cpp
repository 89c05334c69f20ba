#include "platform/x11/x11_event_loop.h"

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

void X11EventLoop::Quit(int exitCode) { loop_.Quit(exitCode); }

int X11EventLoop::Run() {
    const int exitCode = loop_.Run(*this);
    XFlush(display_.Get());
    return exitCode;
}

int X11EventLoop::Fd() const { return ConnectionNumber(display_.Get()); }

void X11EventLoop::DispatchPending() {
    Display* display = display_.Get();
    while (!loop_.Quitting() && XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        Dispatch(event);
        AfterWork();
    }
}

// Xlib has sent what the program wrote once XPending returns; an event it
// has read already must be handled before the loop sleeps.
bool X11EventLoop::PrepareToWait() { return XPending(display_.Get()) == 0; }

void X11EventLoop::Dispatch(const XEvent& event) {
    const auto found = targets_.find(event.xany.window);
    if (found != targets_.end()) found->second->HandleEvent(event);
}

void X11EventLoop::AfterWork() {
    // A paint may not add or remove windows, but copy the list anyway: it
    // is short, and a target's removal must not disturb the walk. The copy
    // is made in a buffer kept from one round to the next.
    std::vector<EventTarget*> targets;
    targets.swap(painting_);
    targets.clear();
    for (const auto& [window, target] : targets_) targets.push_back(target);
    for (EventTarget* target : targets) target->PaintDamage();
    painting_.swap(targets);
    XFlush(display_.Get());
}

}  // namespace velk::x11
