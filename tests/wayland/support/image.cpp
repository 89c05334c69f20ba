/*
 * Turns a binary PPM file into an Image, whose 0xRRGGBB pixels lie row by row from the top left,
 * and counts, searches and prints colours for the tests' checks and messages.
 */
#include "support/image.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace velk::wayland_test {

bool Image::Only(Colour colour) const {
    // An image without pixels is of no colour: without the first test, 0 == 0 would make it pass
    // for any.
    return !pixels_.empty() && Count(colour) == pixels_.size();
}

size_t Image::Count(Colour colour) const {
    return static_cast<size_t>(std::count(pixels_.begin(), pixels_.end(), colour));
}

std::string Image::FirstOther(Colour colour) const {
    const auto other =
        std::find_if(pixels_.begin(), pixels_.end(), [&](Colour c) { return c != colour; });
    if (other == pixels_.end()) return "";
    const auto index = static_cast<int>(other - pixels_.begin());
    // In an image 1280 wide, index 2565 is at 5,2.
    return std::to_string(index % width_) + "," + std::to_string(index / width_) + " " +
           ColourText(*other);
}

std::optional<Image> ReadPpm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    if (!(in >> magic >> width >> height >> maximum) || magic != "P6" || maximum != 255 ||
        width <= 0 || height <= 0) {
        return std::nullopt;
    }
    in.get();  // the one whitespace before the pixels
    const size_t count = static_cast<size_t>(width) * height;
    std::vector<unsigned char> bytes(count * 3);
    if (!in.read(reinterpret_cast<char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()))) {
        return std::nullopt;
    }
    std::vector<Colour> pixels(count);
    for (size_t i = 0; i < count; ++i) {
        // The bytes 0x20, 0x40, 0x60 become 0x204060.
        pixels[i] = Colour{bytes[3 * i]} << 16 | Colour{bytes[3 * i + 1]} << 8 | bytes[3 * i + 2];
    }
    return Image(width, height, std::move(pixels));
}

std::string ColourText(Colour colour) {
    // Room for '#', six digits and the closing zero; the mask below keeps it to six digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", colour & 0xFFFFFFu);
    return text;
}

}  // namespace velk::wayland_test
