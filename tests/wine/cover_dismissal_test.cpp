// The saver ends on real user input, delivered through the X server by
// xdotool: a key (system keys included), any mouse button, or a pointer move
// of 5 pixels or more from the last recorded position; a move of 4 pixels
// leaves it running and moves the recorded position along.
#include <windows.h>

#include <string>

#include "tests/wine/cover_support.h"
#include "tests/wine/support/velk_test.h"

namespace velk::wine {
namespace {

constexpr COLORREF kBackground = RGB(40, 80, 120);

// How long X input may take to reach the saver and end it: the emulator's
// share, not a figure of the program's (the benchmark measures that).
DWORD QuickEndMs() { return EmulationAllowanceMs(2000); }

struct InputCase {
    const char* name;
    const char* xdotool;  // the input, as xdotool arguments
    // For input that must not end the saver: a move that ends it only if
    // that input arrived and moved the recorded position along; so the
    // quiet wait before it shows something.
    const char* proof;
};

void PrintTo(const InputCase& c, std::ostream* out) { *out << c.xdotool; }

class CoverDismissal : public VelkTest, public ::testing::WithParamInterface<InputCase> {
protected:
    void SetUp() override {
        VelkTest::SetUp();
        ASSERT_TRUE(StoreCoverSettings(kBackground, 10, 0));
    }
};

TEST_P(CoverDismissal, EndsOnlyOnAKeyAButtonOrAMoveOfFivePixels) {
    const InputCase& c = GetParam();
    ASSERT_TRUE(PlacePointer(kRestPoint));
    Process& saver = Start("/s");
    ASSERT_TRUE(SaverAtRest(saver, kRestPoint, kBackground));

    ASSERT_TRUE(Xdotool(c.xdotool));
    if (c.proof == nullptr) {
        const std::optional<DWORD> exitCode = saver.WaitForExit(QuickEndMs());
        ASSERT_TRUE(exitCode) << "the saver still runs after " << c.xdotool;
        EXPECT_EQ(*exitCode, 0u);
        return;
    }
    EXPECT_FALSE(saver.WaitForExit(QuickEndMs())) << "the saver ended on " << c.xdotool;
    // Handled before the proof is sent, which would otherwise merge with it.
    ASSERT_TRUE(InputHandled(WaitForVisibleWindow(saver.Id(), 0)));
    // Measured from where the small move left the pointer, the proof is a
    // move of 5 pixels; from the rest it would be one of 1 pixel, which
    // ends nothing. Only an input that arrived lets it end the saver.
    ASSERT_TRUE(Xdotool(c.proof));
    EXPECT_TRUE(saver.WaitForExit(QuickEndMs()))
        << "the saver did not see " << c.xdotool << ": " << c.proof << " left it running";
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CoverDismissal,
    ::testing::Values(
        InputCase{"MoveOf4PixelsRight", "mousemove_relative -- 4 0", "mousemove_relative -- -5 0"},
        InputCase{"MoveOf4PixelsUp", "mousemove_relative -- 0 -4", "mousemove_relative -- 0 5"},
        InputCase{"MoveOf5PixelsRight", "mousemove_relative -- 5 0", nullptr},
        InputCase{"MoveOf5PixelsUp", "mousemove_relative -- 0 -5", nullptr},
        InputCase{"LetterKey", "key x", nullptr},
        InputCase{"ShiftKeyAlone", "key Shift_L", nullptr},
        // System keys: Windows sends them as WM_SYSKEYDOWN, not WM_KEYDOWN.
        InputCase{"AltKeyAlone", "key Alt_L", nullptr},
        InputCase{"F10Key", "key F10", nullptr},
        InputCase{"LeftClick", "click 1", nullptr},
        InputCase{"MiddleClick", "click 2", nullptr},
        InputCase{"RightClick", "click 3", nullptr},
        // X buttons 8 and 9 are Windows' first and second extra buttons.
        InputCase{"FirstXButton", "click 8", nullptr},
        InputCase{"SecondXButton", "click 9", nullptr}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velk::wine
