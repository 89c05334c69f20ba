// The seat's pointer and keyboard as plain callbacks: a pointer position in
// layout coordinates (the position of the output a cover surface covers
// plus the surface-local position, so that a move across an output border
// counts by its real length), a button pressed, a scroll, a key pressed
// (never a release: the release of a key pressed before the saver started
// is no input to it) with its key symbol and the program's key code.
//
// The pointer is hidden over every surface of the program: on each enter
// the cursor is set to none.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/wayland/connection.h"
#include "platform/wayland/key_symbols.h"
#include "platform/wayland/output_layout.h"
#include "platform/wayland/wayland_owner.h"

namespace velk::wayland {

class SeatInput {
public:
    struct Events {
        std::function<void(LayoutPoint)> pointerMoved;
        std::function<void(uint32_t button)> buttonPressed;  // the evdev button: BTN_LEFT is 0x110
        std::function<void()> scrolled;
        std::function<void(int16_t keyCode, uint32_t keySymbol)> keyPressed;
    };
    // Where the output of the program's surface `surface` lies in the
    // layout; nothing for a surface that is not the program's (any more).
    using PlaceOf = std::function<std::optional<OutputPlace>(wl_surface* surface)>;

    SeatInput(PlaceOf placeOf, Events events);
    SeatInput(const SeatInput&) = delete;
    SeatInput& operator=(const SeatInput&) = delete;

    // Binds the seat `seat` of `registry` (Connection's Seat and
    // seatChanged) and listens to it; nothing lets the present one go.
    void Use(wl_registry* registry, std::optional<Global> seat);
    // The surface is going: the pointer is no longer over it.
    void Forget(wl_surface* surface);

private:
    static const wl_seat_listener kSeat;
    static const wl_pointer_listener kPointer;
    static const wl_keyboard_listener kKeyboard;

    void Capabilities(uint32_t capabilities);
    void PointerAt(wl_fixed_t x, wl_fixed_t y);

    PlaceOf placeOf_;
    Events events_;
    // Declared before its pointer and keyboard, so that they are released
    // before it.
    Owned<wl_seat> seat_;
    Owned<wl_pointer> pointer_;
    Owned<wl_keyboard> keyboard_;
    wl_surface* pointerSurface_ = nullptr;  // the surface the pointer is over
    KeySymbols symbols_;
};

}  // namespace velk::wayland
