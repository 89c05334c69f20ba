// Xlib and its Xinerama extension are opened when the program runs on X11,
// not when it starts: a run on Wayland never loads them, nor the five
// libraries under Xlib. The backend calls Xlib by its usual names, which
// xlib_library.cpp defines as forwarders to the opened libraries.
#pragma once

#include <string>

namespace velk::x11 {

// Opens libX11 and libXinerama and finds every function the backend calls,
// once per process; later calls answer as the first did. False, with what
// is missing in `error`, when either library or one of the functions cannot
// be found. No Xlib call may come before it has succeeded.
bool OpenXlib(std::string& error);

}  // namespace velk::x11
