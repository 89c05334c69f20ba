// The key symbols of a Wayland keyboard: the compositor hands over its
// keymap as a file, and each key event names a key by its evdev number,
// which only that keymap, in the modifiers' present state, turns into the
// key symbol the program maps to its key codes (platform/linux/key_codes.h).
//
// The keymap is compiled at the first key press, not when it arrives:
// compiling takes longer than the saver's whole first frame, the first key
// usually ends the saver, and a run without a key press never loads
// libxkbcommon at all (xkb_library.h).
#pragma once

#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <memory>

#include "platform/wayland/unique_fd.h"

namespace velk::wayland {

class KeySymbols {
public:
    // Takes the keymap the compositor sent (wl_keyboard.keymap: an XKB
    // text keymap in the file `fd`, `size` bytes), in place of an earlier
    // one. A keymap that cannot be read or compiled leaves every key
    // without a symbol.
    void Load(int fd, uint32_t size);
    // wl_keyboard.modifiers.
    void SetModifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group);
    // The key symbol of the evdev key `key` (wl_keyboard.key), or 0
    // (NoSymbol) without a keymap.
    uint32_t SymbolOf(uint32_t key);

private:
    void Compile();

    struct Free {
        void operator()(xkb_context* context) const { xkb_context_unref(context); }
        void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
        void operator()(xkb_state* state) const { xkb_state_unref(state); }
    };
    struct Modifiers {
        uint32_t depressed = 0, latched = 0, locked = 0, group = 0;
    };

    UniqueFd keymapFile_;  // until it is compiled
    uint32_t keymapSize_ = 0;
    Modifiers modifiers_;
    std::unique_ptr<xkb_context, Free> context_;
    std::unique_ptr<xkb_keymap, Free> keymap_;
    std::unique_ptr<xkb_state, Free> state_;
};

}  // namespace velk::wayland
