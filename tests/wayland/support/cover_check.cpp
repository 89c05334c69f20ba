/*
 * Checks a screenshot pixel by pixel against the design: the logo in its fixed place, at most one
 * photograph somewhere in the allowed range, and plain background elsewhere. Pictures are compared
 * with reference decodings within a tolerance, the background exactly. WrongOnDesign first finds
 * the pictures, then leaves their boxes out of the background check. Picture places are logical
 * coordinates and the screenshot is in output pixels, with scale converting between them. The
 * checks answer with a description of the first thing wrong, or an empty string when all is right.
 */
#include "support/cover_check.h"

#include <sstream>

#include "support/reference_decoder.h"

namespace velk::wayland_test {

namespace {

using linux_common::RgbPicture;
using linux_test::WithinTolerance;

// Rows follow each other without padding, three bytes a pixel: in a picture 100 wide, x 2, y 1
// starts at byte (100 + 2) * 3 = 306. Bytes 0x12, 0x34, 0x56 become 0x123456.
Colour PictureColour(const RgbPicture& picture, int x, int y) {
    const uint8_t* rgb = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
    return Colour{rgb[0]} << 16 | Colour{rgb[1]} << 8 | rgb[2];
}

// Each channel is compared by itself, as the packed numbers mislead: 0x000100 and 0x0000FF differ
// by 1, but their blue by 255. The casts cut off the channels above.
bool Matches(Colour shown, Colour expected) {
    return WithinTolerance(static_cast<uint8_t>(shown >> 16),
                           static_cast<uint8_t>(expected >> 16)) &&
           WithinTolerance(static_cast<uint8_t>(shown >> 8), static_cast<uint8_t>(expected >> 8)) &&
           WithinTolerance(static_cast<uint8_t>(shown), static_cast<uint8_t>(expected));
}

std::string WrongPixel(int x, int y, Colour shown, Colour expected, const std::string& what) {
    std::ostringstream text;
    text << x << "," << y << " is " << ColourText(shown) << ", not " << ColourText(expected)
         << " of " << what;
    return text.str();
}

// The first pixel of the picture's place, its corner at logical (left,
// top), that does not show it; empty when all do.
std::string WrongInPicture(const Image& shot, int scale, const RgbPicture& picture, int left,
                           int top, const std::string& name) {
    // Tested before any pixel is read, so that the loops below stay inside the screenshot.
    if ((left + picture.width) * scale > shot.Width() ||
        (top + picture.height) * scale > shot.Height()) {
        return name + " does not fit on the output";
    }
    for (int y = 0; y < picture.height * scale; ++y) {
        for (int x = 0; x < picture.width * scale; ++x) {
            // Each picture pixel fills a block of scale by scale output pixels: at scale 2, x 6
            // and 7 both expect picture column 3.
            const Colour expected = PictureColour(picture, x / scale, y / scale);
            const int sx = left * scale + x, sy = top * scale + y;
            if (!Matches(shot.At(sx, sy), expected))
                return WrongPixel(sx, sy, shot.At(sx, sy), expected, name);
        }
    }
    return "";
}

// The right and bottom edges are outside: a box at x 10 with width 5 holds 10 to 14.
bool Inside(int x, int y, const Region& box) {
    return x >= box.x && y >= box.y && x < box.x + box.width && y < box.y + box.height;
}

}  // namespace

// Tries each of the nine photographs at every logical position its top left corner may take. One
// that shows at two positions is listed twice, which WrongOnDesign then refuses as more than one.
std::vector<PhotographSeen> PhotographsShown(const Image& shot, int scale) {
    std::vector<PhotographSeen> shown;
    for (int index = 1; index <= 9; ++index) {
        const RgbPicture& picture = linux_test::Photograph(index);
        const Colour corner = PictureColour(picture, 0, 0);
        const Region& corners = kPhotographCorners;
        for (int y = corners.y; y < corners.y + corners.height; ++y) {
            for (int x = corners.x; x < corners.x + corners.width; ++x) {
                // The size tests come first, so At is not asked for a pixel beyond the screenshot.
                // The corner's colour then rules out positions cheaply before the comparison of
                // the whole picture.
                if ((x + picture.width) * scale > shot.Width() ||
                    (y + picture.height) * scale > shot.Height() ||
                    !Matches(shot.At(x * scale, y * scale), corner)) {
                    continue;
                }
                // Only whether the text is empty matters here, so the name is left out.
                if (WrongInPicture(shot, scale, picture, x, y, "").empty())
                    shown.push_back({index, x, y});
            }
        }
    }
    return shown;
}

std::string Describe(const std::vector<PhotographSeen>& photographs) {
    if (photographs.empty()) return "none";
    std::ostringstream text;
    for (const PhotographSeen& seen : photographs) {
        if (&seen != &photographs.front()) text << ", ";
        text << seen.index << " at " << seen.x << "," << seen.y;
    }
    return text.str();
}

std::string WrongOnDesign(const Image& shot, int scale, Colour background, const Design& design) {
    std::vector<Region> pictures;
    // A logo that may be either way is accepted if it matches in full; otherwise its box is not
    // exempted and has to show background. A hidden logo is not looked for, so its pixels fail the
    // background check.
    if (design.logo != Logo::Hidden) {
        std::string wrong = WrongInPicture(shot, scale, linux_test::Picture("LOGO"), kLogoBox.x,
                                           kLogoBox.y, "the logo");
        if (wrong.empty()) {
            pictures.push_back(kLogoBox);
        } else if (design.logo == Logo::Shown) {
            return wrong;
        }
    }
    const std::vector<PhotographSeen> photographs = PhotographsShown(shot, scale);
    // 0 asks for no photograph and kAnyPhotograph for exactly one, whichever it is; another value
    // asks for that one alone. The size is tested before the first element is read.
    const bool right = design.photograph == 0 ? photographs.empty()
                       : design.photograph == kAnyPhotograph
                           ? photographs.size() == 1
                           : photographs.size() == 1 && photographs[0].index == design.photograph;
    if (!right) {
        std::ostringstream text;
        text << "photographs shown: " << Describe(photographs) << "; expected "
             << (design.photograph == 0                ? std::string("none")
                 : design.photograph == kAnyPhotograph ? std::string("one")
                                                       : std::to_string(design.photograph));
        return text.str();
    }
    for (const PhotographSeen& seen : photographs) {
        const RgbPicture& picture = linux_test::Photograph(seen.index);
        pictures.push_back({seen.x, seen.y, picture.width, picture.height});
    }
    // Output pixels are divided by the scale to compare them with the logical boxes: at scale 2,
    // output x 201 is logical 100. No tolerance applies here, so a faint trace outside the
    // pictures fails as well.
    for (int y = 0; y < shot.Height(); ++y) {
        for (int x = 0; x < shot.Width(); ++x) {
            bool inPicture = false;
            for (const Region& box : pictures)
                inPicture = inPicture || Inside(x / scale, y / scale, box);
            if (!inPicture && shot.At(x, y) != background)
                return WrongPixel(x, y, shot.At(x, y), background, "the background");
        }
    }
    return "";
}

// For an output that should show no picture at all; FirstOther gives an empty text when every
// pixel has the colour.
std::string WrongOnBackground(const Image& shot, Colour background) {
    const std::string other = shot.FirstOther(background);
    return other.empty() ? "" : other + " is not the background " + ColourText(background);
}

}  // namespace velk::wayland_test
