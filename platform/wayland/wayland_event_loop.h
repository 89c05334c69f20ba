// The event loop of the Wayland backend: the Linux poll loop fed with the
// compositor's connection. It keeps the program's windows (WaylandWindow),
// tells them of outputs that come and go, and hands the seat's input to
// the window whose surface it reached. When the compositor goes away the
// loop ends with exit code 1.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/event_loop.h"
#include "platform/linux/poll_loop.h"
#include "platform/wayland/connection.h"
#include "platform/wayland/cover_surface.h"
#include "platform/wayland/seat_input.h"

namespace velk::wayland {

class WaylandWindow;

class WaylandEventLoop : public forms::EventLoop {
public:
    // Windows cover their outputs on `shell` where the compositor offers it.
    WaylandEventLoop(Connection& connection, CoverSurface::Shell shell);
    ~WaylandEventLoop() override;
    WaylandEventLoop(const WaylandEventLoop&) = delete;
    WaylandEventLoop& operator=(const WaylandEventLoop&) = delete;

    std::unique_ptr<forms::WindowPeer> CreateWindowPeer(forms::Form& form) override;
    int Run() override;
    void Quit(int exitCode) override;

    Connection& Compositor() const { return connection_; }
    CoverSurface::Shell Shell() const { return shell_; }
    linux_common::TimerQueue& Timers() { return loop_.Timers(); }

    // A window's lifetime, from its peer's construction to its destruction.
    void Add(WaylandWindow& window);
    void Remove(WaylandWindow& window);
    // A surface of `window` goes: the seat's pointer is no longer over it.
    void Forget(wl_surface* surface);

private:
    static SeatInput::Events InputEvents(WaylandEventLoop& loop);
    std::optional<OutputPlace> PlaceOf(wl_surface* surface) const;
    // The window that takes the input: the one shown as the saver.
    WaylandWindow* InputWindow() const;

    Connection& connection_;
    CoverSurface::Shell shell_;
    linux_common::PollLoop loop_;
    std::vector<WaylandWindow*> windows_;
    SeatInput input_;
};

}  // namespace velk::wayland
