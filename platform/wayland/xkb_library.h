// libxkbcommon is opened when the first keymap is compiled, not when the
// program starts: an X11 run never loads it, nor a Wayland run that ends
// without a key press. The backend calls it by its usual names, which
// xkb_library.cpp defines as forwarders to the opened library.
#pragma once

#include <string>

namespace velk::wayland {

// Opens libxkbcommon and finds every function the backend calls, once per
// process; later calls answer as the first did. False, with what is
// missing in `error`, when the library or one of the functions cannot be
// found. No xkb_ call may come before it has succeeded.
bool OpenXkbCommon(std::string& error);

}  // namespace velk::wayland
