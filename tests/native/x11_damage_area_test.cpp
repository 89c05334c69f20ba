// The damaged area's arithmetic against a pixel-by-pixel count on a small
// grid: the area covers exactly what was damaged, each pixel once, and the
// background's part is the area less the pictures, again each pixel once.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/x11/damage_area.h"

namespace velk::x11 {
namespace {

using forms::Rect;
using Pixels = std::set<std::pair<int, int>>;

// The reference result: right and bottom are exclusive, the set merges pixels that several
// rectangles share, and an empty or inverted rectangle adds none because its loops do not run.
Pixels PixelsOf(std::span<const Rect> rects) {
    Pixels pixels;
    for (const Rect& r : rects) {
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) pixels.insert({x, y});
        }
    }
    return pixels;
}

// Unlike PixelsOf, this counts a shared pixel once per rectangle. When both give the same number
// for a list, its rectangles do not overlap.
int PixelCount(std::span<const Rect> rects) {
    int count = 0;
    // The Empty check matters for inverted rectangles: {8, 8, 2, 2} has two sides of -6, whose
    // product would add 36.
    for (const Rect& r : rects) count += r.Empty() ? 0 : r.Width() * r.Height();
    return count;
}

struct Case {
    const char* name;
    std::vector<Rect> damaged;
    std::vector<Rect> pictures;
};

// Coordinates are left, top, right, bottom.
const Case kCases[] = {
    {"one rectangle, no picture", {{2, 3, 12, 9}}, {}},
    {"a tick: old and new place overlapping, the picture at the new one",
     {{5, 5, 25, 20}, {12, 9, 30, 26}},
     {{12, 9, 30, 26}}},
    {"a tick: the two places apart", {{0, 0, 8, 8}, {20, 20, 30, 28}}, {{20, 20, 30, 28}}},
    {"the same place twice", {{4, 4, 10, 10}, {4, 4, 10, 10}}, {{4, 4, 10, 10}}},
    {"one place inside another", {{0, 0, 30, 30}, {10, 10, 15, 15}}, {{10, 10, 15, 15}}},
    {"a cross of two rectangles", {{10, 0, 15, 30}, {0, 10, 30, 15}}, {}},
    {"two pictures over the damage, one on the other",
     {{0, 0, 30, 30}},
     {{2, 2, 12, 12}, {8, 8, 20, 20}}},
    {"a picture partly outside the damage and the window",
     {{0, 0, 10, 10}},
     {{-5, 6, 4, 40}}},
    {"empty and inverted rectangles add nothing", {{3, 3, 3, 9}, {8, 8, 2, 2}, {1, 1, 4, 4}}, {}},
    {"exposures in strips", {{0, 0, 30, 2}, {0, 2, 2, 30}, {0, 1, 30, 4}, {1, 0, 3, 30}}, {{0, 0, 5, 5}}},
};

TEST(X11DamageArea, CoversWhatWasDamagedOnceAndTheBackgroundLessThePictures) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        DamageArea area;
        for (const Rect& r : c.damaged) area.Add(r);
        const Pixels damaged = PixelsOf(c.damaged);
        EXPECT_EQ(PixelsOf(area.Rectangles()), damaged);
        // Proves that the pieces are disjoint. The cross has two bars of 150 pixels sharing 25, so
        // the pieces must add up to 275, not 300.
        EXPECT_EQ(PixelCount(area.Rectangles()), static_cast<int>(damaged.size()));
        EXPECT_EQ(area.Empty(), damaged.empty());

        std::vector<Rect> background, scratch;
        Subtract(area.Rectangles(), c.pictures, background, scratch);
        Pixels expected = damaged;
        // Erasing a pixel that is not in the set does nothing, so picture parts outside the damage
        // have no effect: {-5, 6, 4, 40} takes 4 * 4 = 16 pixels from the 100 damaged ones and
        // leaves 84.
        for (const auto& pixel : PixelsOf(c.pictures)) expected.erase(pixel);
        EXPECT_EQ(PixelsOf(background), expected);
        EXPECT_EQ(PixelCount(background), static_cast<int>(expected.size()));

        for (const Rect& picture : c.pictures) {
            // One damaged pixel is enough to meet, while a single undamaged one rules out
            // covering; hence the opposite starting values.
            bool meets = false, covered = true;
            for (const auto& pixel : PixelsOf(std::span(&picture, 1))) {
                meets |= damaged.contains(pixel);
                covered &= damaged.contains(pixel);
            }
            EXPECT_EQ(area.Meets(picture), meets);
            EXPECT_EQ(Covers(area.Rectangles(), picture), covered);
        }
        area.Clear();
        EXPECT_TRUE(area.Empty());
    }
}

TEST(X11DamageArea, ManyPiecesBecomeTheirBoundingBox) {
    DamageArea area;
    // A checkerboard of single pixels, more than the area keeps apart.
    for (int i = 0; i < static_cast<int>(DamageArea::kMostRectangles) + 1; ++i) {
        // Ten pixels to a row, with a gap of one between neighbours both ways, so no two touch and
        // could be joined into a larger exact rectangle.
        const int x = 2 * (i % 10), y = 2 * (i / 10);
        area.Add({x, y, x + 1, y + 1});
    }
    // Fatal because the next line indexes the first element.
    ASSERT_EQ(area.Rectangles().size(), 1u);
    // Right is 2 * 9 + 1 = 19 and bottom 2 * 6 + 1 = 13. The bottom holds only while the last
    // index lies in 60 to 69, so changing kMostRectangles beyond that range means changing this
    // rectangle too.
    EXPECT_EQ(area.Rectangles()[0], (Rect{0, 0, 19, 13}));
}

}  // namespace
}  // namespace velk::x11
