// Decoding of the built-in JPEG pictures with libjpeg-turbo.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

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

// A decoded picture in the usual TrueColor layout: one 32-bit word
// 0x00RRGGBB per pixel, rows top to bottom without padding. An X server
// whose visual has that layout takes the words as they are, so the decoder
// writes them straight and no conversion follows.
struct WordPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> words;
};

// DecodeJpeg into words.
std::optional<WordPicture> DecodeJpegToWords(std::span<const uint8_t> file, std::string& error);

}  // namespace velk::linux_common
