// The one rectangle of the forms layer: pixels, right and bottom exclusive.
// Client areas, image places, control places and monitor areas all use it;
// a backend converts it to and from its system's rectangle in one place.
#pragma once

#include <cstdint>

namespace velk::forms {

struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    // No pixel inside: a zero or negative width or height.
    bool Empty() const { return right <= left || bottom <= top; }
    bool operator==(const Rect&) const = default;
};

}  // namespace velk::forms
