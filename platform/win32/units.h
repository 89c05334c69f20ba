// Design units to pixels: twips are 1/1440 inch, so their pixel size
// follows the screen's dots per inch.
#pragma once

#include <windows.h>

#include "platform/design.h"
#include "platform/win32/handles.h"

namespace velk::win32 {

inline int ToPixels(int value, forms::Unit unit, int dpi) {
    return unit == forms::Unit::Pixel ? value : ::MulDiv(value, dpi, 1440);
}

// A position in pixels as the form reports it to its handlers: in the
// form's own unit, unrounded.
inline float FromPixels(int pixels, forms::Unit unit, int dpi) {
    if (unit == forms::Unit::Pixel) return static_cast<float>(pixels);
    return static_cast<float>(pixels) * 1440.0f / static_cast<float>(dpi);
}

// The screen's horizontal dots per inch, which twips are converted at.
inline int ScreenDpi() {
    const UniqueHdc screen(::CreateCompatibleDC(nullptr));  // takes the screen's metrics
    const int dpi = screen ? ::GetDeviceCaps(screen.get(), LOGPIXELSX) : 96;
    return dpi > 0 ? dpi : 96;
}

}  // namespace velk::win32
