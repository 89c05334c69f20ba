// Key codes from key symbols. X11 and Wayland both name a pressed key by its
// XKB key symbol (the X protocol's keysym numbers); the program's key events
// carry the key's Windows virtual-key number, as its handlers know keys.
#pragma once

#include <cstdint>

namespace velk::linux_common {

// Letters give their capitals and digits their digits, whatever the shift
// state; the other keys the program could name are mapped by a table, and
// any other key is 0.
int16_t KeyCodeOf(uint32_t keySymbol);

}  // namespace velk::linux_common
