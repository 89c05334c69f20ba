// The dialog shows the stored settings when it opens: the duration as the
// text box's text, the colour as the swatch's colour on the screen, and the
// order as the checked option.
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
    EXPECT_EQ(StoredTexts(), c.stored);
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

}  // namespace
}  // namespace velk::wine
