// The settings store between the real program and the registry tools: what
// `reg add` stores the program reads, what the program saves is stored as
// the texts a user would read, and a stored value that does not convert
// loads as "1" rather than stopping the saver.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/wine/support/dialog_finder.h"
#include "tests/wine/support/velk_test.h"

namespace velk::wine {
namespace {

// Screen points that no picture of the cover window reaches on a screen of
// the test size (the photographs stay within 725 x 600 pixels of the top
// left corner, the logo within the band 8 to 32 pixels from the top, up to
// 760 pixels across), so they show the background.
std::vector<POINT> BackgroundPoints() {
    const SIZE screen = ScreenSize();
    return {{screen.cx - 1, screen.cy - 1}, {screen.cx - 1, 0}, {0, screen.cy - 1}};
}

// Waits until every background point shows `color`; false with the
// colours seen when they do not within a few seconds.
::testing::AssertionResult BackgroundBecomes(COLORREF color) {
    std::string seen;
    const bool matched = WaitUntil(
        [&] {
            seen.clear();
            bool all = true;
            for (const POINT& p : BackgroundPoints()) {
                const COLORREF pixel = ScreenPixel(p.x, p.y);
                seen += std::to_string(pixel) + " ";
                all = all && pixel == color;
            }
            return all;
        },
        EmulationAllowanceMs(5000));
    if (matched) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "background points show " << seen << "instead of " << color;
}

class SettingsStore : public VelkTest {
protected:
    // Starts the saver and checks that it runs: its window shows, no message
    // box appears and the background takes `color`.
    void ExpectSaverRunsWithBackground(COLORREF color) {
        Process& saver = Start("/s");
        ASSERT_NE(WaitForVisibleWindow(saver.Id()), nullptr) << "the saver showed no window";
        EXPECT_TRUE(BackgroundBecomes(color));
        EXPECT_EQ(MessageBoxOf(saver.Id()), nullptr) << "the saver reported an error";
        EXPECT_TRUE(saver.IsRunning());
    }
};

struct ColorCase {
    const char* stored;
    COLORREF expected;
};

void PrintTo(const ColorCase& c, std::ostream* out) { *out << "BgColor=" << c.stored; }

class StoredColor : public SettingsStore, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(StoredColor, RegAddedValuesReachTheSaver) {
    ASSERT_TRUE(RegAdd("BgColor", GetParam().stored));
    ASSERT_TRUE(RegAdd("ImageDuration", "3"));
    ASSERT_TRUE(RegAdd("RandomOrder", "0"));
    ExpectSaverRunsWithBackground(GetParam().expected);
}

// The stored number is the colour value 0x00BBGGRR, red in the low byte.
INSTANTIATE_TEST_SUITE_P(Colors, StoredColor,
                         ::testing::Values(ColorCase{"255", RGB(255, 0, 0)},
                                           ColorCase{"65280", RGB(0, 255, 0)},
                                           ColorCase{"16711680", RGB(0, 0, 255)},
                                           ColorCase{"8438015", RGB(255, 192, 128)}));

TEST_F(SettingsStore, NothingStoredGivesColorOne) { ExpectSaverRunsWithBackground(RGB(1, 0, 0)); }

struct BadValueCase {
    const char* key;
    const char* stored;
};

void PrintTo(const BadValueCase& c, std::ostream* out) {
    *out << c.key << "=\"" << c.stored << '"';
}

class BadStoredValue : public SettingsStore, public ::testing::WithParamInterface<BadValueCase> {};

// A value that does not convert loads as the default "1": the saver still
// runs, and the other stored values still apply.
TEST_P(BadStoredValue, LoadsAsOneAndTheSaverRuns) {
    const BadValueCase& c = GetParam();
    const bool badColor = std::string(c.key) == "BgColor";
    if (!badColor) {
        ASSERT_TRUE(RegAdd("BgColor", "65280"));
    }
    ASSERT_TRUE(RegAdd(c.key, c.stored));
    ExpectSaverRunsWithBackground(badColor ? RGB(1, 0, 0) : RGB(0, 255, 0));
}

INSTANTIATE_TEST_SUITE_P(Values, BadStoredValue,
                         ::testing::Values(BadValueCase{"ImageDuration", "abc"},
                                           BadValueCase{"ImageDuration", ""},
                                           BadValueCase{"ImageDuration", "40000"},
                                           BadValueCase{"BgColor", "green"},
                                           BadValueCase{"BgColor", "2147483648"},
                                           BadValueCase{"RandomOrder", "x1"}));

// The dialog shows the stored duration; OK writes all three settings as
// texts.
TEST_F(SettingsStore, DialogSavesAllThreeAsTexts) {
    ASSERT_TRUE(RegAdd("ImageDuration", "4"));
    Process& dialog = Start("/c");
    ConfigDialog controls;
    controls.window = WaitForVisibleWindow(dialog.Id());
    ASSERT_NE(controls.window, nullptr);
    ASSERT_TRUE(FindConfigControls(controls.window, controls));
    EXPECT_EQ(ControlText(controls.time), "4");

    ASSERT_TRUE(SetControlText(controls.time, "7"));
    ::PostMessageA(controls.ok, BM_CLICK, 0, 0);
    EXPECT_EQ(dialog.WaitForExit(EmulationAllowanceMs(10000)), std::optional<DWORD>(0))
        << "OK did not end the dialog";

    // BgColor and RandomOrder were not stored before: loaded as "1" and
    // saved as they were loaded.
    EXPECT_EQ(StoredTexts(), (StoredSettings{{"ImageDuration", "7"},
                                             {"BgColor", "1"},
                                             {"RandomOrder", "1"}}));
}

}  // namespace
}  // namespace velk::wine
