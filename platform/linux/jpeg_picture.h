// Decoding of the built-in JPEG pictures with libjpeg-turbo.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace velk::linux_common {

// A decoded picture: rows top to bottom, three bytes per pixel, red first.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// Decodes a whole JPEG file (baseline or progressive, any sampling). A file
// the decoder refuses gives nothing and the decoder's reason in `error`.
std::optional<RgbPicture> DecodeJpeg(std::span<const uint8_t> file, std::string& error);

// DecodeJpeg into the forms layer's picture, the usual TrueColor layout:
// an X server whose visual has it, and a wl_shm buffer, take the words as
// they are, so the decoder writes them straight and no conversion follows.
std::optional<forms::Picture> DecodeJpegToWords(std::span<const uint8_t> file, std::string& error);

// DecodeJpegToWords a row at a time into memory the caller owns:
// `destination` is asked, top to bottom, for the memory of each row (width
// words), and gives it, or nullptr to end the decoding with an error. A row
// is written before the next is asked, so a caller can pass each one on to
// where it is used (memory shared with a compositor) through a small band of
// its own, whatever the picture's size.
bool DecodeJpegIntoWords(
    std::span<const uint8_t> file, std::string& error,
    const std::function<uint32_t*(int width, int height, int row)>& destination);

}  // namespace velk::linux_common
