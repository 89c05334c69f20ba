// Xlib and its extensions, as the backend includes them: everywhere through
// this header. Xlib defines `None` as a macro, which would rewrite the forms
// layer's enumerators of that name; it is taken back here, and kNone stands
// for the protocol's "no resource".
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xinerama.h>
#include <X11/keysym.h>

#undef None

namespace velk::x11 {
inline constexpr XID kNone = 0L;
}  // namespace velk::x11
