/*
 * Turns 8-bit colour channels into a pixel value for a visual described by three bit masks. One
 * helper fits a byte to a mask; single pixels call it per channel, while the packer tabulates it
 * for all 256 bytes, so both give equal results.
 */
#include "platform/x11/pixel_format.h"

#include <bit>

namespace velk::x11 {
namespace {

uint32_t Place(uint32_t mask, uint8_t value) {
    // A zero mask would give a shift of 32, which is undefined for a 32-bit value.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    uint32_t scaled;
    if (bits <= 8) {
        scaled = value >> (8 - bits);
    } else {
        // Replicate the byte down into the wider channel: 0xFF gives all ones.
        scaled = 0;
        for (int filled = 0; filled < bits; filled += 8) {
            const int left = bits - filled - 8;
            // For 10 bits, 0xFF gives 0x3FC in the first round, then 0xFF >> 6 fills the low two
            // bits: 0x3FF.
            scaled |= left >= 0 ? uint32_t{value} << left : uint32_t{value} >> -left;
        }
    }
    return (scaled << shift) & mask;
}

}  // namespace

uint32_t PackPixel(const PixelFormat& format, uint8_t red, uint8_t green, uint8_t blue) {
    return Place(format.redMask, red) | Place(format.greenMask, green) |
           Place(format.blueMask, blue);
}

PixelPacker::PixelPacker(const PixelFormat& format) {
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<uint8_t>(value);
        red_[byte] = Place(format.redMask, byte);
        green_[byte] = Place(format.greenMask, byte);
        blue_[byte] = Place(format.blueMask, byte);
    }
}

uint32_t PackColor(const PixelFormat& format, Color color) {
    const auto value = static_cast<uint32_t>(color);
    return PackPixel(format, static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                     static_cast<uint8_t>(value >> 16));
}

}  // namespace velk::x11
