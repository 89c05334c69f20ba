// The dialog's tooltips on the real dialog: resting the pointer on OK,
// Cancel or About shows the design's text for that button; the other
// controls have none.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "tests/wine/config_dialog.h"

namespace velk::wine {
namespace {

struct TooltipCase {
    const char* name;
    HWND ConfigDialog::*control;
    const char* tip;  // nullptr: the control has none
};

void PrintTo(const TooltipCase& c, std::ostream* out) { *out << c.name; }

class ConfigTooltips : public ConfigDialogTest, public ::testing::WithParamInterface<TooltipCase> {
protected:
    // The text of the dialog's tooltip window while one shows, else nothing.
    std::optional<std::string> ShownTip() const {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(dialog.window, &owner);
        for (const HWND window : VisibleWindowsOf(owner)) {
            if (::lstrcmpiA(ClassName(window).c_str(), TOOLTIPS_CLASSA) == 0) {
                return ControlText(window);
            }
        }
        return std::nullopt;
    }

    // Rests the pointer on the control and waits for a tooltip; the wait
    // spans the tooltip's delay and X input reaching the program.
    std::optional<std::string> TipOver(HWND control) {
        const POINT centre = Centre(ScreenRect(control));
        MovePointerTo(centre.x, centre.y);
        std::optional<std::string> tip;
        WaitUntil([&] { return (tip = ShownTip()).has_value(); }, EmulationAllowanceMs(3000));
        return tip;
    }
};

TEST_P(ConfigTooltips, ShowTheDesignsTextOverTheThreeButtonsOnly) {
    const TooltipCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenDialog());
    ParkPointer();
    const std::optional<std::string> tip = TipOver(dialog.*c.control);
    if (c.tip != nullptr) {
        ASSERT_TRUE(tip) << "no tooltip over " << c.name;
        EXPECT_EQ(*tip, c.tip);
    } else {
        EXPECT_EQ(tip, std::nullopt) << "a tooltip over " << c.name;
        // The pointer did rest there: on OK the tooltip then shows.
        EXPECT_EQ(TipOver(dialog.ok), std::optional<std::string>("Saves the settings."));
    }
    ParkPointer();
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ConfigTooltips,
    ::testing::Values(
        TooltipCase{"OK", &ConfigDialog::ok, "Saves the settings."},
        TooltipCase{"Cancel", &ConfigDialog::cancel, "Aborts operation and closes form."},
        TooltipCase{"About", &ConfigDialog::about, "About Velk Screensaver."},
        TooltipCase{"DurationBox", &ConfigDialog::time, nullptr},
        TooltipCase{"ColourButton", &ConfigDialog::color, nullptr},
        TooltipCase{"RandomOrder", &ConfigDialog::random, nullptr}),
    [](const ::testing::TestParamInfo<TooltipCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace velk::wine
