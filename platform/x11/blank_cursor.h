// The pointer shape that hides the pointer.
#pragma once

#include "platform/x11/xlib.h"
#include "platform/x11/x_owners.h"

namespace velk::x11 {

// A 1 x 1 pointer with nothing drawn: X has no call to hide the pointer, a
// window shows this shape instead.
UniqueCursor MakeBlankCursor(Display* display, Window root);

}  // namespace velk::x11
