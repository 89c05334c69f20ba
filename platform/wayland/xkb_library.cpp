#include "platform/wayland/xkb_library.h"

#include <xkbcommon/xkbcommon.h>

#include <memory>

#include "platform/linux/shared_library.h"

namespace velk::wayland {
namespace {

using linux_common::SharedLibrary;

// Every libxkbcommon function the backend calls. A call that is not listed
// here fails to link, since the program does not link the library.
#define VELK_XKB_FUNCTIONS(F)                                                               \
    F(xkb_context_new) F(xkb_context_unref) F(xkb_keymap_new_from_buffer) F(xkb_keymap_unref) \
    F(xkb_state_new) F(xkb_state_unref) F(xkb_state_update_mask) F(xkb_state_key_get_one_sym)

struct Functions {
#define VELK_POINTER(name) decltype(&::name) name = nullptr;
    VELK_XKB_FUNCTIONS(VELK_POINTER)
#undef VELK_POINTER
};

// Open until the process ends, after the last keymap is freed.
std::unique_ptr<SharedLibrary> library;
Functions xkb;

std::string Load() {
    std::string error;
    if (!(library = SharedLibrary::Open("libxkbcommon.so.0", error))) return error;
#define VELK_FIND(name) \
    if (!library->Find(#name, xkb.name, error)) return error;
    VELK_XKB_FUNCTIONS(VELK_FIND)
#undef VELK_FIND
    return {};
}

}  // namespace

bool OpenXkbCommon(std::string& error) {
    static const std::string failure = Load();
    error = failure;
    return failure.empty();
}

}  // namespace velk::wayland

// The forwarders, with libxkbcommon's own declarations: the compiler rejects
// one whose parameters differ from the library's.
using velk::wayland::xkb;

extern "C" {

xkb_context* xkb_context_new(xkb_context_flags flags) { return xkb.xkb_context_new(flags); }
void xkb_context_unref(xkb_context* context) { xkb.xkb_context_unref(context); }
xkb_keymap* xkb_keymap_new_from_buffer(xkb_context* context, const char* buffer, size_t length,
                                       xkb_keymap_format format,
                                       xkb_keymap_compile_flags flags) {
    return xkb.xkb_keymap_new_from_buffer(context, buffer, length, format, flags);
}
void xkb_keymap_unref(xkb_keymap* keymap) { xkb.xkb_keymap_unref(keymap); }
xkb_state* xkb_state_new(xkb_keymap* keymap) { return xkb.xkb_state_new(keymap); }
void xkb_state_unref(xkb_state* state) { xkb.xkb_state_unref(state); }
xkb_state_component xkb_state_update_mask(xkb_state* state, xkb_mod_mask_t depressed,
                                          xkb_mod_mask_t latched, xkb_mod_mask_t locked,
                                          xkb_layout_index_t depressedLayout,
                                          xkb_layout_index_t latchedLayout,
                                          xkb_layout_index_t lockedLayout) {
    return xkb.xkb_state_update_mask(state, depressed, latched, locked, depressedLayout,
                                     latchedLayout, lockedLayout);
}
xkb_keysym_t xkb_state_key_get_one_sym(xkb_state* state, xkb_keycode_t key) {
    return xkb.xkb_state_key_get_one_sym(state, key);
}

}  // extern "C"
