// The key symbols of a Wayland keyboard: the compositor hands over its
// keymap as a file, and each key event names a key by its evdev number,
// which only that keymap, in the modifiers' present state, turns into the
// key symbol the program maps to its key codes (platform/linux/key_codes.h).
#pragma once

#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <memory>

namespace velk::wayland {

class KeySymbols {
public:
    KeySymbols();

    // Takes the keymap the compositor sent (wl_keyboard.keymap: an XKB
    // text keymap in the file `fd`, `size` bytes); the file is closed. A
    // keymap that cannot be read leaves every key without a symbol.
    void Load(int fd, uint32_t size);
    // wl_keyboard.modifiers.
    void SetModifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group);
    // The key symbol of the evdev key `key` (wl_keyboard.key), or 0
    // (NoSymbol) without a keymap.
    uint32_t SymbolOf(uint32_t key) const;

private:
    struct Free {
        void operator()(xkb_context* context) const { xkb_context_unref(context); }
        void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
        void operator()(xkb_state* state) const { xkb_state_unref(state); }
    };
    std::unique_ptr<xkb_context, Free> context_;
    std::unique_ptr<xkb_keymap, Free> keymap_;
    std::unique_ptr<xkb_state, Free> state_;
};

}  // namespace velk::wayland
