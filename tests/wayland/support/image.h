// Pixels read back from a compositor: a screenshot of an output or of a
// region of the layout, as grim or weston's screenshooter wrote it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velk::wayland_test {

// 0xRRGGBB.
using Colour = uint32_t;

class Image {
public:
    Image(int width, int height, std::vector<Colour> pixels)
        : width_(width), height_(height), pixels_(std::move(pixels)) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    // (x, y) from the image's top-left corner.
    Colour At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    // Every pixel has this colour.
    bool Only(Colour colour) const;
    // How many pixels have this colour.
    size_t Count(Colour colour) const;
    // "x,y #RRGGBB" of the first pixel in reading order that has another
    // colour, for failure messages; empty if there is none.
    std::string FirstOther(Colour colour) const;

private:
    int width_, height_;
    std::vector<Colour> pixels_;
};

// A binary PPM file (P6, 8 bits a channel); nothing if it is not one.
std::optional<Image> ReadPpm(const std::string& path);

// "#RRGGBB", for messages and command lines.
std::string ColourText(Colour colour);

}  // namespace velk::wayland_test
