// Design units to pixels: twips are 1/1440 inch, so their pixel size
// follows the screen's dots per inch.
#pragma once

#include <windows.h>

#include "platform/design.h"

namespace velk::win32 {

inline int ToPixels(int value, forms::Unit unit, int dpi) {
    return unit == forms::Unit::Pixel ? value : ::MulDiv(value, dpi, 1440);
}

}  // namespace velk::win32
