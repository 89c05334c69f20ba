// The forms layer's rectangle and the system's: the one place they convert.
#pragma once

#include <windows.h>

#include "platform/rect.h"

namespace velk::win32 {

inline RECT ToRECT(const forms::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
inline forms::Rect FromRECT(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace velk::win32
