// The built-in pictures as a JPEG decoder other than the program's own
// (stb_image, not libjpeg-turbo) decodes them: what the tests compare the
// screen with, so that a fault in the program's decoding shows instead of
// being repeated by the test.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/linux/jpeg_picture.h"

namespace velk::linux_test {

// Two correct decoders differ by a few levels: the JPEG standard leaves the
// inverse DCT's rounding and the up-sampling of the colour planes to the
// decoder. Measured between libjpeg-turbo (Debian 12) and stb_image on the
// ten pictures: no channel of any pixel differed by more than 3, and only 42
// of their 1.7 million channel values by 3. The tolerance is just above
// that; a decoder fault (swapped or missing channels, a shifted row or
// column) differs by tens of levels.
constexpr int kDecoderTolerance = 4;

// Decodes a whole JPEG file to rows of red, green and blue bytes; nothing,
// and the decoder's reason in `error`, for a file it refuses.
std::optional<linux_common::RgbPicture> DecodeWithReference(std::span<const uint8_t> file,
                                                            std::string& error);

// The program's embedded pictures ("LOGO", "PHOTO1" ... "PHOTO9": the
// committed files, byte for byte) as the reference decoder decodes them,
// each once: what the screen is compared with.
const linux_common::RgbPicture& Picture(const std::string& name);
// The picture of Image1(index), index 1 to 9.
const linux_common::RgbPicture& Photograph(int index);

// Whether every channel of a, b lies within kDecoderTolerance of the other.
inline bool WithinTolerance(uint8_t a, uint8_t b) {
    return (a > b ? a - b : b - a) <= kDecoderTolerance;
}

}  // namespace velk::linux_test
