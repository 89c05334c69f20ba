// How a TrueColor visual lays out a pixel: where its red, green and blue
// bits are. Pure arithmetic, so that every layout can be tested without a
// server.
#pragma once

#include <array>
#include <cstdint>

#include "platform/color.h"

namespace velk::x11 {

struct PixelFormat {
    uint32_t redMask = 0, greenMask = 0, blueMask = 0;
};

// The pixel value for 8-bit channels. A channel with fewer bits than 8
// keeps its high bits; one with more repeats the byte's high bits below it,
// so that full intensity stays full.
uint32_t PackPixel(const PixelFormat& format, uint8_t red, uint8_t green, uint8_t blue);

// PackPixel for a whole picture: each channel's 256 placed values are
// worked out once, so a pixel costs three lookups instead of a per-channel
// scaling at each pixel.
class PixelPacker {
public:
    explicit PixelPacker(const PixelFormat& format);
    uint32_t Pack(uint8_t red, uint8_t green, uint8_t blue) const {
        return red_[red] | green_[green] | blue_[blue];
    }

private:
    std::array<uint32_t, 256> red_{}, green_{}, blue_{};
};

// The pixel of a colour value 0x00BBGGRR (the high byte is ignored).
uint32_t PackColor(const PixelFormat& format, Color color);

}  // namespace velk::x11
