/*
 * Connects the compositor's connection and the seat's input to the program's windows, which
 * register themselves here and are held as plain pointers. Output changes go to the registered
 * windows, while input goes to a single one, looked up at each event. Run blocks in the poll loop
 * until Quit or the connection's end stops it.
 */
#include "platform/wayland/wayland_event_loop.h"

#include <algorithm>

#include "platform/wayland/wayland_window.h"

namespace velk::wayland {

WaylandEventLoop::WaylandEventLoop(Connection& connection, CoverSurface::Shell shell)
    : connection_(connection),
      shell_(shell),
      input_([this](wl_surface* surface) { return PlaceOf(surface); }, InputEvents(*this)) {
    Connection::Events& on = connection.On();
    on.outputAdded = [this](Output& output) {
        // Walks a copy of the list: a handler that added or removed a window would otherwise
        // invalidate the iteration.
        for (WaylandWindow* window : std::vector(windows_)) window->OutputAdded(output);
    };
    on.outputRemoved = [this](Output& output) {
        for (WaylandWindow* window : std::vector(windows_)) window->OutputRemoved(output);
    };
    on.seatChanged = [this](std::optional<Global> seat) {
        input_.Use(connection_.Registry(), seat);
    };
    on.ended = [this] { loop_.Quit(1); };
    // Takes the seat the connection already holds; the handler above serves later changes.
    input_.Use(connection.Registry(), connection.Seat());
}

// The handlers capture this loop, and the connection outlives it, so they must go first.
WaylandEventLoop::~WaylandEventLoop() { connection_.On() = {}; }

std::unique_ptr<forms::WindowPeer> WaylandEventLoop::CreateWindowPeer(forms::Form& form) {
    // The window adds itself to windows_ and removes itself when destroyed, so the loop must
    // outlive the peer.
    return std::make_unique<WaylandWindow>(*this, form);
}

int WaylandEventLoop::Run() {
    const int exitCode = loop_.Run(connection_);
    // What the last round changed goes out before the program ends.
    if (!connection_.Ended()) wl_display_flush(connection_.Display());
    return exitCode;
}

void WaylandEventLoop::Quit(int exitCode) { loop_.Quit(exitCode); }

void WaylandEventLoop::Add(WaylandWindow& window) { windows_.push_back(&window); }

void WaylandEventLoop::Remove(WaylandWindow& window) { std::erase(windows_, &window); }

void WaylandEventLoop::Forget(wl_surface* surface) { input_.Forget(surface); }

std::optional<OutputPlace> WaylandEventLoop::PlaceOf(wl_surface* surface) const {
    for (const WaylandWindow* window : windows_) {
        if (auto place = window->PlaceOf(surface)) return place;
    }
    return std::nullopt;
}

WaylandWindow* WaylandEventLoop::InputWindow() const {
    // The first match in order of registration wins; with none, the input is dropped.
    const auto found = std::find_if(windows_.begin(), windows_.end(),
                                    [](const WaylandWindow* window) { return window->TakesInput(); });
    return found == windows_.end() ? nullptr : *found;
}

SeatInput::Events WaylandEventLoop::InputEvents(WaylandEventLoop& loop) {
    const auto to = [&loop](auto deliver) {
        return [&loop, deliver](auto... values) {
            if (WaylandWindow* window = loop.InputWindow()) deliver(*window, values...);
        };
    };
    return {
        .pointerMoved = to([](WaylandWindow& window, LayoutPoint point) { window.PointerMoved(point); }),
        .buttonPressed = to([](WaylandWindow& window, uint32_t button) { window.ButtonPressed(button); }),
        .scrolled = to([](WaylandWindow& window) { window.Scrolled(); }),
        .keyPressed = to([](WaylandWindow& window, int16_t code, uint32_t) { window.KeyPressed(code); }),
    };
}

}  // namespace velk::wayland
