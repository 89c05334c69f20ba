#include "platform/wayland/key_symbols.h"

#include <sys/mman.h>

#include <cstring>

#include "platform/wayland/unique_fd.h"

namespace velk::wayland {

namespace {

// evdev numbers key codes from 0, XKB from 8.
constexpr uint32_t kEvdevToXkb = 8;

}  // namespace

KeySymbols::KeySymbols() : context_(xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES)) {}

void KeySymbols::Load(int fd, uint32_t size) {
    const UniqueFd file(fd);
    state_.reset();
    keymap_.reset();
    if (!context_ || size == 0) return;
    // Mapped privately: the compositor may share one file with every client.
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.get(), 0);
    if (text == MAP_FAILED) return;
    // The text usually ends with a NUL byte inside `size`, which is no
    // part of it.
    const char* characters = static_cast<const char*>(text);
    keymap_.reset(xkb_keymap_new_from_buffer(context_.get(), characters, strnlen(characters, size),
                                             XKB_KEYMAP_FORMAT_TEXT_V1,
                                             XKB_KEYMAP_COMPILE_NO_FLAGS));
    munmap(text, size);
    if (keymap_) state_.reset(xkb_state_new(keymap_.get()));
}

void KeySymbols::SetModifiers(uint32_t depressed, uint32_t latched, uint32_t locked,
                              uint32_t group) {
    if (state_) xkb_state_update_mask(state_.get(), depressed, latched, locked, 0, 0, group);
}

uint32_t KeySymbols::SymbolOf(uint32_t key) const {
    return state_ ? xkb_state_key_get_one_sym(state_.get(), key + kEvdevToXkb) : XKB_KEY_NoSymbol;
}

}  // namespace velk::wayland
