// Each command line opens the one window of its run mode: the saver's
// frameless cover over the whole screen, or the settings dialog.
#include <windows.h>

#include <string>

#include "tests/wine/support/velk_test.h"

namespace velk::wine {
namespace {

constexpr const char* kDialogCaption = "Velk Screensaver Configuration";

enum class Mode { Saver, Configure };

struct ModeCase {
    const char* name;
    const char* arguments;
    Mode mode;
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << '"' << c.arguments << '"'; }

class StartupModes : public VelkTest, public ::testing::WithParamInterface<ModeCase> {};

void ExpectCoverWindow(HWND window) {
    const LONG style = Style(window);
    EXPECT_EQ(style & WS_CAPTION, 0) << "the cover window has a title bar";
    EXPECT_EQ(style & WS_THICKFRAME, 0) << "the cover window has a sizing border";
    EXPECT_EQ(style & WS_CHILD, 0);
    const RECT rect = ScreenRect(window);
    const SIZE screen = ScreenSize();
    EXPECT_LE(rect.left, 0);
    EXPECT_LE(rect.top, 0);
    EXPECT_GE(rect.right, screen.cx);
    EXPECT_GE(rect.bottom, screen.cy);
    EXPECT_NE(Caption(window), kDialogCaption);
}

TEST_P(StartupModes, OpensTheWindowOfItsMode) {
    const ModeCase& c = GetParam();
    Process& velk = Start(c.arguments);
    const HWND window = WaitForVisibleWindow(velk.Id());
    ASSERT_NE(window, nullptr) << "no window appeared";
    ASSERT_EQ(MessageBoxOf(velk.Id()), nullptr) << "a message box appeared";

    if (c.mode == Mode::Configure) {
        EXPECT_EQ(Caption(window), kDialogCaption);
        EXPECT_NE(Style(window) & WS_CAPTION, 0) << "the dialog has no title bar";
    } else {
        ExpectCoverWindow(window);
    }
    // Exactly one window of the mode, and none of the other mode.
    EXPECT_EQ(VisibleWindowsOf(velk.Id()).size(), 1u);
    EXPECT_TRUE(velk.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, StartupModes,
    ::testing::Values(ModeCase{"LowerC", "/c", Mode::Configure},
                      ModeCase{"UpperCWithNumber", "/C:1234", Mode::Configure},
                      ModeCase{"LowerS", "/s", Mode::Saver},
                      ModeCase{"UpperS", "/S", Mode::Saver},
                      ModeCase{"NoArguments", "", Mode::Saver},
                      ModeCase{"SpacedS", "  /s  ", Mode::Saver},
                      ModeCase{"UnknownSwitch", "/x", Mode::Saver}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velk::wine
