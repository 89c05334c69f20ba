/*
 * Turns the events of one seat into the callbacks of events_. Use binds the seat, its capabilities
 * event makes or drops the pointer and the keyboard, and their listeners report moves, presses and
 * scrolling. A position means something only together with its surface, so enter stores that in
 * pointerSurface_, motion relies on it, and leave, Forget or the loss of the pointer clears it.
 * Keys pass through symbols_, fed by the keymap and modifiers events of the same keyboard. The
 * callbacks in events_ are tested before each call and may be left empty.
 */
#include "platform/wayland/seat_input.h"

#include "platform/linux/key_codes.h"
#include "platform/wayland/unique_fd.h"

namespace velk::wayland {

SeatInput::SeatInput(PlaceOf placeOf, Events events)
    : placeOf_(std::move(placeOf)), events_(std::move(events)) {}

// Lets go of the old devices and their seat before binding another, so a call without a seat
// simply stops the input. The new devices are made only when the new seat announces its
// capabilities.
void SeatInput::Use(wl_registry* registry, std::optional<Global> seat) {
    pointerSurface_ = nullptr;
    pointer_.reset();
    keyboard_.reset();
    seat_.reset();
    if (!seat) return;
    seat_ = Bind<wl_seat>(registry, seat->name, wl_seat_interface, seat->version, 5);
    wl_seat_add_listener(seat_.get(), &kSeat, this);
}

// For a surface that is going away: otherwise the next motion could hand a dangling pointer to
// placeOf_. A pointer over another surface is unaffected.
void SeatInput::Forget(wl_surface* surface) {
    if (pointerSurface_ == surface) pointerSurface_ = nullptr;
}

// The event comes again when devices appear or go, so the flags are compared with what is held. If
// pointer and keyboard were there and only the pointer is announced now, the keyboard is dropped
// and the pointer object stays as it is.
void SeatInput::Capabilities(uint32_t capabilities) {
    const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
    const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    if (pointer && !pointer_) {
        pointer_.reset(wl_seat_get_pointer(seat_.get()));
        wl_pointer_add_listener(pointer_.get(), &kPointer, this);
    } else if (!pointer && pointer_) {
        pointerSurface_ = nullptr;
        pointer_.reset();
    }
    if (keyboard && !keyboard_) {
        keyboard_.reset(wl_seat_get_keyboard(seat_.get()));
        wl_keyboard_add_listener(keyboard_.get(), &kKeyboard, this);
    } else if (!keyboard && keyboard_) {
        keyboard_.reset();
    }
}

void SeatInput::PointerAt(wl_fixed_t x, wl_fixed_t y) {
    // Without a surface the coordinates have no origin, and a surface that placeOf_ cannot place
    // is passed over the same way.
    if (pointerSurface_ == nullptr || !events_.pointerMoved) return;
    const auto place = placeOf_(pointerSurface_);
    if (!place) return;
    // Wayland's fixed-point numbers count 256ths: 2688 is 10.5, which on an output at x 1920
    // becomes 1930.5 in the layout.
    events_.pointerMoved(ToLayout(*place, wl_fixed_to_double(x), wl_fixed_to_double(y)));
}

const wl_seat_listener SeatInput::kSeat = {
    .capabilities =
        [](void* data, wl_seat*, uint32_t capabilities) {
            static_cast<SeatInput*>(data)->Capabilities(capabilities);
        },
    .name = [](void*, wl_seat*, const char*) {},
};

const wl_pointer_listener SeatInput::kPointer = {
    // The position at enter is the first one seen: the pointer's place when
    // the surface appeared under it.
    .enter =
        [](void* data, wl_pointer* pointer, uint32_t serial, wl_surface* surface, wl_fixed_t x,
           wl_fixed_t y) {
            // A null surface hides the cursor. The request needs the serial of this enter event,
            // and the cursor is undefined after every enter, so it is repeated each time.
            wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
            auto& input = *static_cast<SeatInput*>(data);
            input.pointerSurface_ = surface;
            input.PointerAt(x, y);
        },
    .leave = [](void* data, wl_pointer*, uint32_t,
                wl_surface*) { static_cast<SeatInput*>(data)->pointerSurface_ = nullptr; },
    .motion = [](void* data, wl_pointer*, uint32_t, wl_fixed_t x,
                 wl_fixed_t y) { static_cast<SeatInput*>(data)->PointerAt(x, y); },
    .button =
        [](void* data, wl_pointer*, uint32_t, uint32_t, uint32_t button, uint32_t state) {
            auto& input = *static_cast<SeatInput*>(data);
            // Only the press counts; a release is ignored, and the button code is passed on
            // unchanged.
            if (state == WL_POINTER_BUTTON_STATE_PRESSED && input.events_.buttonPressed)
                input.events_.buttonPressed(button);
        },
    .axis =
        [](void* data, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {
            auto& input = *static_cast<SeatInput*>(data);
            // Reports only that scrolling happened, without axis or amount; one gesture may cause
            // several calls.
            if (input.events_.scrolled) input.events_.scrolled();
        },
    .frame = [](void*, wl_pointer*) {},
    .axis_source = [](void*, wl_pointer*, uint32_t) {},
    .axis_stop = [](void*, wl_pointer*, uint32_t, uint32_t) {},
    .axis_discrete = [](void*, wl_pointer*, uint32_t, int32_t) {},
    .axis_value120 = nullptr,  // from version 8; the seat is bound at 5
};

const wl_keyboard_listener SeatInput::kKeyboard = {
    .keymap =
        [](void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
            auto& input = *static_cast<SeatInput*>(data);
            if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
                input.symbols_.Load(fd, size);
            } else {
                // The descriptor belongs to the client once the event arrives, so a keymap in
                // another format has to be closed here or it would leak.
                const UniqueFd unused(fd);
            }
        },
    // The keys already down when the surface got the keyboard were pressed
    // before the saver: none of them is a press for it.
    .enter = [](void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {},
    .leave = [](void*, wl_keyboard*, uint32_t, wl_surface*) {},
    .key =
        [](void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
            auto& input = *static_cast<SeatInput*>(data);
            // Tested before SymbolOf, so that a release, or a press nobody listens to, does not
            // set off the compiling of the keymap.
            if (state != WL_KEYBOARD_KEY_STATE_PRESSED || !input.events_.keyPressed) return;
            const uint32_t symbol = input.symbols_.SymbolOf(key);
            // A key without a symbol is still reported, with XKB_KEY_NoSymbol as its symbol, so a
            // failed keymap does not silence the keyboard.
            input.events_.keyPressed(linux_common::KeyCodeOf(symbol), symbol);
        },
    .modifiers =
        [](void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched,
           uint32_t locked, uint32_t group) {
            static_cast<SeatInput*>(data)->symbols_.SetModifiers(depressed, latched, locked, group);
        },
    .repeat_info = [](void*, wl_keyboard*, int32_t, int32_t) {},
};

}  // namespace velk::wayland
