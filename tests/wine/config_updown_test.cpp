// The arrows beside the duration box step its number by one per click, or
// per Up or Down key while they have the focus, and stop at 0 and 10. They
// start from the number in the box, whatever the arrows' own value was
// when the dialog was loaded.
#include <windows.h>

#include <ostream>
#include <string>

#include "tests/wine/config_dialog.h"

namespace velk::wine {
namespace {

struct ArrowCase {
    const char* name;
    const char* stored;  // ImageDuration
    bool up;             // the up arrow, or else the down arrow
    const char* afterOne;
    const char* afterTwo;
};

void PrintTo(const ArrowCase& c, std::ostream* out) { *out << c.name; }
std::string CaseName(const ::testing::TestParamInfo<ArrowCase>& info) { return info.param.name; }

const ArrowCase kArrowCases[] = {
    {"UpFromEight", "8", true, "9", "10"},
    {"UpStopsAtTen", "9", true, "10", "10"},
    {"DownFromTwo", "2", false, "1", "0"},
    {"DownStopsAtZero", "1", false, "0", "0"},
};

class ConfigArrows : public ConfigDialogTest, public ::testing::WithParamInterface<ArrowCase> {
protected:
    // Clicks the middle of the upper or the lower half of the arrows.
    void ClickArrow(bool up) {
        const RECT arrows = ScreenRect(dialog.arrows);
        const int quarter = (arrows.bottom - arrows.top) / 4;
        const int x = (arrows.left + arrows.right) / 2;
        ClickAt({x, up ? arrows.top + quarter : arrows.bottom - 1 - quarter});
        // A held or hovered arrow would step again after about 250 ms.
        ::Sleep(400);
        Settle();
    }
};

TEST_P(ConfigArrows, StepByOneAndClamp) {
    const ArrowCase& c = GetParam();
    Store({{"ImageDuration", c.stored}});
    OpenDialog();
    ASSERT_EQ(ControlText(dialog.time), c.stored);

    ClickArrow(c.up);
    EXPECT_EQ(ControlText(dialog.time), c.afterOne);
    ClickArrow(c.up);
    EXPECT_EQ(ControlText(dialog.time), c.afterTwo);
    EXPECT_TRUE(DialogRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ConfigArrows,
    ::testing::ValuesIn(kArrowCases), CaseName);

using ConfigArrowKeys = ConfigArrows;

// The arrows reached by Tab, as a keyboard user reaches them.
TEST_P(ConfigArrowKeys, StepByOneAndClampWithTheFocusOnTheArrows) {
    const ArrowCase& c = GetParam();
    Store({{"ImageDuration", c.stored}});
    OpenDialog();
    PressKeys("Tab");
    PressKeys("Tab");
    ASSERT_EQ(dialog.NameOf(Focus()), "UpDown1");

    const char* key = c.up ? "Up" : "Down";
    PressKeys(key);
    EXPECT_EQ(ControlText(dialog.time), c.afterOne);
    PressKeys(key);
    EXPECT_EQ(ControlText(dialog.time), c.afterTwo);
    EXPECT_EQ(dialog.NameOf(Focus()), "UpDown1");
    EXPECT_TRUE(DialogRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ConfigArrowKeys,
    ::testing::ValuesIn(kArrowCases), CaseName);

}  // namespace
}  // namespace velk::wine
