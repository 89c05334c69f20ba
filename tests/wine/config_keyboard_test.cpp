// The dialog from the keyboard: Tab and Shift+Tab walk the controls in the
// design's tab order, and Alt+A opens the About message, which shows the
// credits exactly and leaves the dialog as it was.
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "config/frm_config.h"
#include "tests/wine/config_dialog.h"

namespace velk::wine {
namespace {

struct TabCase {
    const char* name;
    StoredSettings stored;
    const char* key;
    std::vector<std::string> walk;  // the focus after each key, back to the start
};

void PrintTo(const TabCase& c, std::ostream* out) { *out << c.name; }

class ConfigTabOrder : public ConfigDialogTest, public ::testing::WithParamInterface<TabCase> {};

// The design's tab order is cmdOk, cmdCancel, (Frame1, Label1,) UpDown1,
// txtTime, cmdAbout, (Label2,) txtBgColor, cmdColor, (Frame3,)
// OptPicOrder(1), OptPicOrder(0). Frames and labels never take the focus.
// Tab enters the two options at the selected one only, as in every group
// of options.
TEST_P(ConfigTabOrder, FollowsTheDesign) {
    const TabCase& c = GetParam();
    Store(c.stored);
    OpenDialog();
    ASSERT_EQ(dialog.NameOf(Focus()), "cmdOk") << "the first control in tab order starts";

    std::vector<std::string> walk;
    for (size_t i = 0; i < c.walk.size(); ++i) {
        PressKeys(c.key);
        walk.push_back(dialog.NameOf(Focus()));
    }
    EXPECT_EQ(walk, c.walk);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ConfigTabOrder,
    ::testing::Values(
        TabCase{"TabWithRandomOrder", {}, "Tab",
                {"cmdCancel", "UpDown1", "txtTime", "cmdAbout", "txtBgColor", "cmdColor",
                 "OptPicOrder(1)", "cmdOk"}},
        TabCase{"TabWithFixedOrder", {{"RandomOrder", "0"}}, "Tab",
                {"cmdCancel", "UpDown1", "txtTime", "cmdAbout", "txtBgColor", "cmdColor",
                 "OptPicOrder(0)", "cmdOk"}},
        TabCase{"ShiftTabBackwards", {}, "shift+Tab",
                {"OptPicOrder(1)", "cmdColor", "txtBgColor", "cmdAbout", "txtTime", "UpDown1",
                 "cmdCancel", "cmdOk"}}),
    [](const ::testing::TestParamInfo<TabCase>& info) { return std::string(info.param.name); });

// What the user sees of the dialog, to tell that nothing changed. The focus
// is not part of it: Alt+A presses the button as a click does, and that
// gives the button the focus.
struct DialogState {
    std::string time;
    COLORREF swatch;
    bool sameOrder;
    bool random;
    RECT frame;

    bool operator==(const DialogState& other) const {
        return time == other.time && swatch == other.swatch && sameOrder == other.sameOrder &&
               random == other.random && ::EqualRect(&frame, &other.frame);
    }
};

void PrintTo(const DialogState& s, std::ostream* out) {
    *out << "time \"" << s.time << "\", swatch " << std::hex << s.swatch << std::dec
         << ", same order " << s.sameOrder << ", random " << s.random << ", frame "
         << RectText(s.frame);
}

class ConfigAbout : public ConfigDialogTest {
protected:
    DialogState State() const {
        return {ControlText(dialog.time), SwatchColor(), IsChecked(dialog.sameOrder),
                IsChecked(dialog.random), ScreenRect(dialog.window)};
    }
};

TEST_F(ConfigAbout, AltAShowsTheCreditsAndLeavesTheDialogAsItWas) {
    const StoredSettings stored{
        {"ImageDuration", "4"}, {"BgColor", "3368601"}, {"RandomOrder", "0"}};
    Store(stored);
    OpenDialog();
    const DialogState before = State();

    PressKeys("alt+a");
    const HWND about = WaitForOwnWindow(kAboutCaption);
    ASSERT_NE(about, nullptr) << "Alt+A opened no About message";
    EXPECT_EQ(ClassName(about), "#32770");

    // The message is the one static control with text; style 0 gives it no
    // icon and an OK button alone.
    std::vector<std::string> texts;
    for (const HWND label : ChildWindows(about, "Static")) {
        if (!Caption(label).empty()) texts.push_back(ControlText(label));
    }
    EXPECT_EQ(texts, std::vector<std::string>{kAboutText});
    std::vector<std::string> buttons;
    HWND ok = nullptr;
    for (const HWND button : ChildWindows(about, "Button")) {
        if (!::IsWindowVisible(button)) continue;
        buttons.push_back(Caption(button));
        ok = button;
    }
    ASSERT_EQ(buttons, std::vector<std::string>{"OK"});

    // One picture of the dialog with the message over it.
    RECT both{};
    const RECT dialogRect = ScreenRect(dialog.window);
    const RECT aboutRect = ScreenRect(about);
    ::UnionRect(&both, &dialogRect, &aboutRect);
    Settle();
    EXPECT_TRUE(SavePngOf(both, "config_about.png"));

    ClickOn(ok);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(about); },
                           EmulationAllowanceMs(5000)))
        << "OK did not close the About message";
    Settle();
    ASSERT_TRUE(DialogRunning());
    EXPECT_TRUE(::IsWindowVisible(dialog.window));
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(::IsChild(dialog.window, Focus())) << "the dialog did not get the focus back";
    EXPECT_EQ(StoredTexts(), stored);
}

}  // namespace
}  // namespace velk::wine
