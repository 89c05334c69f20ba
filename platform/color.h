#pragma once

#include <cstdint>

namespace velk {

// A colour value as the forms layer's colour properties take it: 0x00BBGGRR,
// red in the low byte. The properties keep whatever 32-bit value they are
// given and read it back unchanged; painting uses the low 24 bits.
using Color = int32_t;

constexpr Color Rgb(int red, int green, int blue) {
    return static_cast<Color>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}

}  // namespace velk
