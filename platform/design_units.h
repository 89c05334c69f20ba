// Design units and pixels. Twips are 1/1440 inch, so their size in pixels
// follows the dots per inch the window is shown at; pixel designs keep
// their pixels at any DPI.
#pragma once

#include <cstdint>

#include "platform/design.h"

namespace velk::forms {

// Rounded to the nearest pixel, halves away from zero, as the system's own
// scaling arithmetic rounds: edges converted here agree with the windows
// it sizes.
constexpr int ToPixels(int value, Unit unit, int dpi) {
    if (unit == Unit::Pixel) return value;
    const int64_t product = static_cast<int64_t>(value) * dpi;
    const int64_t magnitude = (product < 0 ? -product : product) + 720;
    const int rounded = static_cast<int>(magnitude / 1440);
    return product < 0 ? -rounded : rounded;
}

// A position in pixels as the form reports it to its handlers: in the
// form's own unit, unrounded.
constexpr float FromPixels(int pixels, Unit unit, int dpi) {
    if (unit == Unit::Pixel) return static_cast<float>(pixels);
    return static_cast<float>(pixels) * 1440.0f / static_cast<float>(dpi);
}

}  // namespace velk::forms
