// The dialog shows the stored settings when it opens: the duration as the
// text box's text, the colour as the swatch's colour on the screen, and the
// order as the checked option. Its duration row leaves the label's words in
// view with the font actually used.
#include <windows.h>

#include <ostream>
#include <string>

#include "tests/wine/config_dialog.h"

namespace velk::wine {
namespace {

struct LoadCase {
    const char* name;
    StoredSettings stored;
    const char* time;
    COLORREF swatch;
    bool sameOrder;  // "In the same Order" checked, "Random Order" not
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class ConfigShowsSettings : public ConfigDialogTest,
                            public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ConfigShowsSettings, InItsControls) {
    const LoadCase& c = GetParam();
    Store(c.stored);
    OpenDialog();

    EXPECT_EQ(ControlText(dialog.time), c.time);
    // Exact: a 24-bit screen shows a stored colour unchanged.
    EXPECT_EQ(SwatchColor(), c.swatch) << "swatch at " << RectText(ScreenRect(dialog.swatch));
    EXPECT_EQ(IsChecked(dialog.sameOrder), c.sameOrder);
    EXPECT_EQ(IsChecked(dialog.random), !c.sameOrder);
    // Opening the dialog writes nothing.
    EXPECT_EQ(StoredValues(), c.stored);
    EXPECT_TRUE(SavePng(dialog.window, std::string("config_dialog_") + c.name + ".png"));
}

INSTANTIATE_TEST_SUITE_P(
    Stored, ConfigShowsSettings,
    ::testing::Values(
        LoadCase{"FixedOrder",
                 {{"ImageDuration", "7"}, {"BgColor", "3368601"}, {"RandomOrder", "0"}},
                 "7", RGB(0x99, 0x66, 0x33), true},
        // A key that is missing reads as "1": 1 second, red 1, random order.
        LoadCase{"NothingStored", {}, "1", RGB(1, 0, 0), false},
        // Only 0 means the fixed order to the dialog.
        LoadCase{"OrderFive",
                 {{"ImageDuration", "10"}, {"BgColor", "16777215"}, {"RandomOrder", "5"}},
                 "10", RGB(255, 255, 255), false},
        // Text that does not convert loads as the missing key does.
        LoadCase{"Unreadable",
                 {{"ImageDuration", "abc"}, {"BgColor", "99999999999"}, {"RandomOrder", "0"}},
                 "1", RGB(1, 0, 0), true}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// True when column `x` of `shot`, within the rows of `rows`, holds anything
// but the background colour.
bool HasInk(const Screenshot& shot, int x, const RECT& rows, COLORREF background) {
    for (int y = rows.top; y < rows.bottom; ++y) {
        if (shot.At(x, y) != background) return true;
    }
    return false;
}

// The label's caption runs under the text box and the arrows, with 19 spaces
// between "for" and "seconds". The dialog font decides how wide those are;
// the box and the arrows must lie in the gap, so that both words stay whole:
// a word cut by a control would reach right up to its edge.
class ConfigDurationRow : public ConfigDialogTest {};

TEST_F(ConfigDurationRow, LeavesBothWordsOfTheLabelInView) {
    OpenDialog();
    const RECT label = ScreenRect(dialog.durationLabel);
    const RECT box = ScreenRect(dialog.time);
    const RECT arrows = ScreenRect(dialog.arrows);
    ASSERT_EQ(box.right, arrows.left) << "the arrows stand at the box's right edge";
    ASSERT_LT(label.left, box.left);
    ASSERT_GT(label.right, arrows.right);

    const Screenshot shot = Screenshot::Capture();
    const COLORREF background = ::GetSysColor(COLOR_BTNFACE);
    const RECT rows{0, label.top, 0, label.bottom};

    int lastBefore = -1;  // the last column of "for"
    for (int x = label.left; x < box.left; ++x) {
        if (HasInk(shot, x, rows, background)) lastBefore = x;
    }
    int firstAfter = -1;  // the first column of "seconds"
    for (int x = label.right - 1; x >= arrows.right; --x) {
        if (HasInk(shot, x, rows, background)) firstAfter = x;
    }
    ASSERT_NE(lastBefore, -1) << "no text left of the box";
    ASSERT_NE(firstAfter, -1) << "no text right of the arrows";
    EXPECT_LT(lastBefore, box.left - 1) << "\"for\" runs under the text box at " << RectText(box);
    EXPECT_GT(firstAfter, arrows.right) << "\"seconds\" runs under the arrows at "
                                        << RectText(arrows);
    EXPECT_TRUE(SavePng(dialog.window, "config_dialog.png"));
}

}  // namespace
}  // namespace velk::wine
