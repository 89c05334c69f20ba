/*
 * Turns evdev key codes into XKB key symbols and puts off the costly part. Load only keeps the
 * keymap file, the first SymbolOf after it compiles that file, and SetModifiers records the masks
 * meanwhile so that a state made later can start from them. Each loaded file gets one attempt, and
 * after a failed one there is no state to ask.
 */
#include "platform/wayland/key_symbols.h"

#include <sys/mman.h>

#include <cstring>
#include <string>
#include <utility>

#include "platform/wayland/xkb_library.h"

namespace velk::wayland {

namespace {

// evdev numbers key codes from 0, XKB from 8.
constexpr uint32_t kEvdevToXkb = 8;

}  // namespace

void KeySymbols::Load(int fd, uint32_t size) {
    keymapFile_ = UniqueFd(fd);
    keymapSize_ = size;
    // The old keymap goes at once, so no later key is read with it even if the new one fails to
    // compile.
    state_.reset();
    keymap_.reset();
}

void KeySymbols::SetModifiers(uint32_t depressed, uint32_t latched, uint32_t locked,
                              uint32_t group) {
    modifiers_ = {depressed, latched, locked, group};
    if (state_) xkb_state_update_mask(state_.get(), depressed, latched, locked, 0, 0, group);
}

uint32_t KeySymbols::SymbolOf(uint32_t key) {
    if (keymapFile_) Compile();
    // Key 30, for example, is looked up as XKB code 38.
    return state_ ? xkb_state_key_get_one_sym(state_.get(), key + kEvdevToXkb) : XKB_KEY_NoSymbol;
}

void KeySymbols::Compile() {
    // Taken out of the member first, so that an early return below does not make every further key
    // press try again.
    const UniqueFd file = std::move(keymapFile_);
    std::string error;
    if (keymapSize_ == 0 || !OpenXkbCommon(error)) return;
    // A compositor's text keymap is complete in itself, so no include paths are needed. The
    // context is kept for later keymaps.
    if (!context_) context_.reset(xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES));
    if (!context_) return;
    // Mapped privately: the compositor may share one file with every client.
    void* text = mmap(nullptr, keymapSize_, PROT_READ, MAP_PRIVATE, file.get(), 0);
    if (text == MAP_FAILED) return;
    // The text usually ends with a NUL byte inside `size`, which is no
    // part of it.
    const char* characters = static_cast<const char*>(text);
    keymap_.reset(xkb_keymap_new_from_buffer(context_.get(), characters,
                                             strnlen(characters, keymapSize_),
                                             XKB_KEYMAP_FORMAT_TEXT_V1,
                                             XKB_KEYMAP_COMPILE_NO_FLAGS));
    munmap(text, keymapSize_);
    if (keymap_) state_.reset(xkb_state_new(keymap_.get()));
    if (state_) {
        // A new state starts with no modifiers, and masks sent before it existed reached only
        // modifiers_. Without this a Shift already held would be missed.
        xkb_state_update_mask(state_.get(), modifiers_.depressed, modifiers_.latched,
                              modifiers_.locked, 0, 0, modifiers_.group);
    }
}

}  // namespace velk::wayland
