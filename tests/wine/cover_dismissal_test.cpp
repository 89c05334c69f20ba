// The saver ends on real user input, delivered through the X server by
// xdotool: a key, a mouse button, or a pointer move of 5 pixels or more
// from the last recorded position; a move of 4 pixels leaves it running.
#include <windows.h>

#include <string>

#include "tests/wine/cover_support.h"
#include "tests/wine/support/velk_test.h"

namespace velk::wine {
namespace {

// Where the pointer rests when the saver starts: the first mouse event only
// records this position, and (0, 0) would count as nothing recorded.
constexpr int kRestX = 700;
constexpr int kRestY = 400;
constexpr DWORD kQuickEndMs = 2000;

struct InputCase {
    const char* name;
    const char* xdotool;  // the input, as xdotool arguments
    bool ends;
};

void PrintTo(const InputCase& c, std::ostream* out) { *out << c.xdotool; }

class CoverDismissal : public VelkTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(CoverDismissal, EndsOnlyOnAKeyAButtonOrAMoveOfFivePixels) {
    const InputCase& c = GetParam();
    ASSERT_TRUE(Xdotool("mousemove " + std::to_string(kRestX) + " " +
                               std::to_string(kRestY)));
    Process& saver = Start("/s");
    ASSERT_NE(WaitForVisibleWindow(saver.Id()), nullptr) << "the saver shows no window";
    // The window's first mouse event, at the resting place, has to be in
    // before the input under test: it comes when the window appears.
    ::WaitForInputIdle(saver.Handle(), 5000);
    ::Sleep(500);
    ASSERT_TRUE(saver.IsRunning());

    ASSERT_TRUE(Xdotool(c.xdotool));
    if (c.ends) {
        const std::optional<DWORD> exitCode = saver.WaitForExit(kQuickEndMs);
        ASSERT_TRUE(exitCode) << "the saver still runs after " << c.xdotool;
        EXPECT_EQ(*exitCode, 0u);
        EXPECT_EQ(ProcessIdsNamed(kVelkExeName).size(), 0u);
        return;
    }
    EXPECT_FALSE(saver.WaitForExit(1000)) << "the saver ended on " << c.xdotool;
    // The input did arrive and moved the recorded position along: the next
    // move of 5 pixels from there ends the saver.
    ASSERT_TRUE(Xdotool("mousemove_relative -- 5 0"));
    EXPECT_TRUE(saver.WaitForExit(kQuickEndMs)) << "the saver ignores the pointer";
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CoverDismissal,
    ::testing::Values(InputCase{"MoveOf4PixelsRight", "mousemove_relative -- 4 0", false},
                      InputCase{"MoveOf4PixelsUp", "mousemove_relative -- 0 -4", false},
                      InputCase{"MoveOf5PixelsRight", "mousemove_relative -- 5 0", true},
                      InputCase{"MoveOf5PixelsUp", "mousemove_relative -- 0 -5", true},
                      InputCase{"LetterKey", "key x", true},
                      InputCase{"ShiftKeyAlone", "key Shift_L", true},
                      InputCase{"LeftClick", "click 1", true},
                      InputCase{"RightClick", "click 3", true}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velk::wine
