// Where the settings dialog's controls lie at any DPI: each at its design
// place in twips converted at that DPI, within a pixel, and the text box
// with its arrows in the gap between the words of the duration label. The
// dialog lays itself out again with this function whenever the DPI of its
// monitor changes, so the table holds DPIs that only a monitor of its own
// can have as well as the usual system ones.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "config/frm_config_design.h"
#include "platform/controls_layout.h"

namespace velk {
namespace {

using forms::ControlDesign;
using forms::ControlKind;
using forms::Rect;
using forms::ControlPlace;

// A proportional font given by its advance widths at 96 DPI, in tenths of
// a pixel. Each glyph's advance is rounded to whole pixels at the DPI, as
// hinted fonts are, so text does not grow in exact proportion to the DPI.
struct Font {
    const char* name;
    int letterTenths;
    int spaceTenths;
    int lineHeight96;
};

void PrintTo(const Font& font, std::ostream* out) { *out << font.name << " font"; }

int Scaled(int tenthsAt96, int dpi) {
    return static_cast<int>(std::lround(tenthsAt96 * dpi / 960.0));
}

forms::TextMeasure MeasureIn(const Font& font, int dpi) {
    return {[font, dpi](std::string_view text) {
                int width = 0;
                for (const char c : text) {
                    width += Scaled(c == ' ' ? font.spaceTenths : font.letterTenths, dpi);
                }
                return width;
            },
            Scaled(font.lineHeight96 * 10, dpi)};
}

// Narrower than the design's font: the text box and the arrows stand in the
// gap of the duration label where the design puts them.
constexpr Font kNarrowFont{"Narrow", 42, 45, 13};
// Wider: "for" would run under the text box, so the box and its arrows
// move into the gap.
constexpr Font kWideFont{"Wide", 60, 25, 14};

constexpr const char* kDurationLabel = "Label1";
constexpr const char* kWordsBefore = "Display each image for";
constexpr const char* kRunOfSpaces = "                   ";  // 19
// The controls the design places over that run of spaces.
constexpr const char* kOverTheGap[] = {"txtTime", "UpDown1"};

const ControlDesign* DesignOf(const char* name) {
    for (const ControlDesign& control : kFrmConfigDesign.controls) {
        if (std::strcmp(control.name, name) == 0) return &control;
    }
    return nullptr;
}

// The design's place in the dialog's client area, in unrounded pixels.
struct ExactRect {
    double left, top, right, bottom;
};

ExactRect DesignRect(const ControlDesign& control, int dpi) {
    int left = control.left, top = control.top;
    if (control.container != nullptr) {
        const ControlDesign* frame = DesignOf(control.container);
        left += frame->left;
        top += frame->top;
    }
    const double scale = dpi / 1440.0;
    return {left * scale, top * scale, (left + control.width) * scale,
            (top + control.height) * scale};
}

std::string Describe(const Rect& rect) {
    return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + ")-(" +
           std::to_string(rect.right) + "," + std::to_string(rect.bottom) + ")";
}

bool IsOverTheGap(const char* name) {
    for (const char* over : kOverTheGap) {
        if (std::strcmp(over, name) == 0) return true;
    }
    return false;
}

class DialogLayout : public ::testing::TestWithParam<std::tuple<Font, int>> {
protected:
    void SetUp() override {
        std::tie(font, dpi) = GetParam();
        places = forms::PlaceControls(kFrmConfigDesign, dpi, MeasureIn(font, dpi));
    }

    const Rect& RectOf(const char* name) const {
        for (const ControlPlace& place : places) {
            if (std::strcmp(place.design->name, name) == 0) return place.rect;
        }
        ADD_FAILURE() << name << " has no place";
        static const Rect none;
        return none;
    }

    // The pixels between "for" and "seconds" on the duration label.
    std::pair<int, int> Gap() const {
        const forms::TextMeasure measure = MeasureIn(font, dpi);
        const int left = RectOf(kDurationLabel).left;
        return {left + measure.width(kWordsBefore),
                left + measure.width(std::string(kWordsBefore) + kRunOfSpaces)};
    }

    Font font{};
    int dpi = 0;
    std::vector<ControlPlace> places;
};

// Every control with a window of its own is placed once, whatever the DPI.
TEST_P(DialogLayout, PlacesEveryControlWithAWindow) {
    std::vector<std::string> placed;
    for (const ControlPlace& place : places) {
        placed.push_back(std::string(place.design->name) +
                         (place.design->index >= 0 ? std::to_string(place.design->index) : ""));
    }
    EXPECT_EQ(placed, (std::vector<std::string>{"Frame3", "OptPicOrder0", "OptPicOrder1",
                                                "cmdAbout", "Frame1", "cmdColor", "txtBgColor",
                                                "txtTime", "UpDown1", "Label2", "Label1",
                                                "cmdCancel", "cmdOk"}));
}

// Frames, buttons, options, text boxes and the fixed-size label lie at
// their twips converted at the DPI, each edge within a pixel; the label
// that sizes itself to its caption keeps its corner and takes its text's
// size in the font; the controls over its gap keep their rows and sizes.
TEST_P(DialogLayout, EveryControlAtItsTwipsConvertedAtTheDpi) {
    const forms::TextMeasure measure = MeasureIn(font, dpi);
    for (const ControlPlace& place : places) {
        const ControlDesign& design = *place.design;
        const Rect& rect = place.rect;
        const ExactRect exact = DesignRect(design, dpi);
        SCOPED_TRACE(std::string(design.name) + " at " + Describe(rect));
        EXPECT_NEAR(rect.top, exact.top, 0.5 + 1e-9);
        if (design.autoSize) {
            // One line high, and wide enough for every word: only trailing
            // spaces may be cut off, at the frame's line.
            const std::string_view caption(design.caption);
            EXPECT_NEAR(rect.left, exact.left, 0.5 + 1e-9);
            EXPECT_EQ(rect.bottom - rect.top, measure.lineHeight);
            EXPECT_GE(rect.right - rect.left,
                      measure.width(caption.substr(0, caption.find_last_not_of(' ') + 1)));
            EXPECT_LE(rect.right - rect.left, measure.width(caption));
            continue;
        }
        EXPECT_NEAR(rect.bottom, exact.bottom, 0.5 + 1e-9);
        EXPECT_NEAR(rect.right - rect.left, exact.right - exact.left, 1.0);
        if (IsOverTheGap(design.name)) continue;  // see the gap tests
        EXPECT_NEAR(rect.left, exact.left, 0.5 + 1e-9);
        EXPECT_NEAR(rect.right, exact.right, 0.5 + 1e-9);
    }
}

// The text box and its arrows lie in the gap, side by side, so that both
// words of the label stay in view; where the design's place already lies
// in the gap, they stay there.
TEST_P(DialogLayout, TextBoxAndArrowsFillNoMoreThanTheGap) {
    const auto [gapLeft, gapRight] = Gap();
    const Rect& box = RectOf("txtTime");
    const Rect& arrows = RectOf("UpDown1");
    EXPECT_EQ(box.right, arrows.left) << "the arrows stand at the text box's right edge";
    EXPECT_GE(box.left, gapLeft) << "\"for\" runs under the text box at " << Describe(box);
    EXPECT_LE(arrows.right, gapRight) << "\"seconds\" runs under the arrows at "
                                      << Describe(arrows);

    const ExactRect designBox = DesignRect(*DesignOf("txtTime"), dpi);
    const ExactRect designArrows = DesignRect(*DesignOf("UpDown1"), dpi);
    if (designBox.left >= gapLeft && designArrows.right <= gapRight) {
        EXPECT_NEAR(box.left, designBox.left, 0.5 + 1e-9);
        EXPECT_NEAR(arrows.right, designArrows.right, 0.5 + 1e-9);
    }
}

// The rows of the frame stay inside it, so its line is never drawn over.
TEST_P(DialogLayout, FrameHoldsItsControls) {
    const Rect& frame = RectOf("Frame1");
    for (const ControlPlace& place : places) {
        const char* container = place.design->container;
        if (container == nullptr || std::strcmp(container, "Frame1") != 0) continue;
        const Rect& rect = place.rect;
        EXPECT_TRUE(rect.left > frame.left && rect.right < frame.right && rect.top >= frame.top &&
                    rect.bottom < frame.bottom)
            << place.design->name << " at " << Describe(rect) << " leaves the frame at "
            << Describe(frame);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dpis, DialogLayout,
    ::testing::Combine(::testing::Values(kNarrowFont, kWideFont),
                       ::testing::Values(96, 120, 144, 168, 192, 240, 288)),
    [](const ::testing::TestParamInfo<std::tuple<Font, int>>& info) {
        return std::string(std::get<0>(info.param).name) + "Font" +
               std::to_string(std::get<1>(info.param)) + "Dpi";
    });

// The wide font really moves the controls: the design's place would put
// "for" under the text box at every DPI of the table. Without this, the gap
// tests above would not show that moving works.
TEST(DialogLayoutWideFont, DesignPlaceWouldCoverAWord) {
    for (const int dpi : {96, 120, 144, 168, 192, 240, 288}) {
        const forms::TextMeasure measure = MeasureIn(kWideFont, dpi);
        const ExactRect label = DesignRect(*DesignOf(kDurationLabel), dpi);
        const ExactRect box = DesignRect(*DesignOf("txtTime"), dpi);
        EXPECT_GT(label.left + measure.width(kWordsBefore), box.left) << dpi << " DPI";
    }
}

}  // namespace
}  // namespace velk
