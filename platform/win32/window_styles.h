// The style bits of a form's native window: how the Win32 backend says
// what the design asks for (a frame or none). The backend creates its
// windows with exactly these, and a Wine test reads them from the real
// windows.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/design.h"

namespace velk::win32 {

// A form's window once created, still hidden. A frameless window has no
// border and no caption, and clips its children; a framed one has the
// usual title bar and sizing border, and does not clip its children (a
// frame draws only its border and caption, so the window's own paint has
// to show through inside it). Windows clips the siblings of every
// top-level window whatever it is asked for, so that bit is always set.
constexpr DWORD CreatedWindowStyle(const forms::FormDesign& design) {
    return design.border == forms::BorderStyle::None
               ? WS_CLIPCHILDREN | WS_CLIPSIBLINGS
               : WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS;
}

}  // namespace velk::win32
