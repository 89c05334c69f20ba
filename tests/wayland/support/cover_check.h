// What the saver's cover must show on an output, read from a screenshot of
// it: the background colour, the logo at its place in the design, and at
// most one photograph with its corner within the slideshow's offsets. The
// pictures are compared with those of the tests' reference decoder
// (support/reference_decoder.h), never with the program's own, at the
// output's scale: each logical pixel of a picture covers scale x scale
// pixels of the screenshot.
#pragma once

#include <string>
#include <vector>

#include "support/headless_sway.h"
#include "support/image.h"

namespace velk::wayland_test {

// The design's places, in logical pixels from the output's top-left corner.
constexpr Region kLogoBox{448, 8, 312, 24};
// Where a photograph's top-left corner may lie: 50 to 400 pixels across,
// 50 to 300 down.
constexpr Region kPhotographCorners{50, 50, 351, 251};

enum class Logo { Shown, Hidden, Either };

// What the output that carries the design shows at one moment.
struct Design {
    Logo logo = Logo::Shown;
    // The photograph: 0 for none, 1 to 9 for that one, kAnyPhotograph for
    // any one.
    int photograph = 0;
};
constexpr int kAnyPhotograph = -1;

struct PhotographSeen {
    int index;  // 1 to 9
    int x, y;   // its top-left corner, logical pixels
};

// Every photograph shown whole with its corner within the offsets.
std::vector<PhotographSeen> PhotographsShown(const Image& shot, int scale);
// "3 at 120,77" for each, for failure messages; "none" for none.
std::string Describe(const std::vector<PhotographSeen>& photographs);

// What is wrong on `shot` of an output at `scale` that should show `design`
// on `background`: the first wrong pixel with its position, its colour and
// the one expected, or the photographs seen where others were expected.
// Empty when the output shows just that.
std::string WrongOnDesign(const Image& shot, int scale, Colour background, const Design& design);
// The same for an output that should show only the background.
std::string WrongOnBackground(const Image& shot, Colour background);

}  // namespace velk::wayland_test
