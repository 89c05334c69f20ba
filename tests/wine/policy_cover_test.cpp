// The settings in force against the real program: each setting from the
// computer's policy, else the user's policy, else the user's own stored
// value, else the default, with policy values of every kind the program
// cannot read passed over. Seen from outside as a user sees it: the colour
// on the screen, the slideshow's interval tick to tick and its order; in
// the saver and in the preview alike, neither with a message box.
#include <windows.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/wine/cover_support.h"
#include "tests/wine/preview_fixture.h"

namespace velk::wine {
namespace {

// One source of a setting: a registry value of a type and its data as
// reg.exe takes them; absent when `type` is null.
struct Value {
    const char* type = nullptr;
    const char* data = nullptr;
};
Value Dword(const char* data) { return {"REG_DWORD", data}; }
Value Sz(const char* data) { return {"REG_SZ", data}; }

struct Sources {
    Value computer, user, own;  // own: only REG_SZ, as the program stores it
};

struct Row {
    const char* name;
    Sources duration, color, order;
    // What is in force.
    int seconds;
    COLORREF background;
    bool randomOrder;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// Colours that no photograph shows along a whole edge, so that a
// photograph's box is found on them; the default, 1, is all but black.
constexpr COLORREF kComputerColor = RGB(0x00, 0x70, 0x60);
constexpr COLORREF kUserColor = RGB(0x60, 0x00, 0x70);
constexpr COLORREF kOwnColor = RGB(0, 96, 112);  // stored as 7364608
constexpr COLORREF kDefaultColor = 1;

// Each row shows one step of the precedence for all three settings, over
// values that another step would tell apart: a fault that skipped a source
// or took an unreadable value shows as another colour, interval or order.
const Row kRows[] = {
    {"ComputerPolicy",
     {Dword("2"), Dword("3"), Sz("4")},
     {Sz("#007060"), Sz("#600070"), Sz("7364608")},
     {Dword("0"), Dword("1"), Sz("1")},
     2, kComputerColor, false},
    // Text where a number is wanted, a number where text is, a number out
    // of range: the computer's values are passed over.
    {"UserPolicyOverUnreadableComputerPolicy",
     {Sz("3"), Dword("2"), Sz("4")},
     {Dword("7364608"), Sz(" \t#600070 "), Sz("7364608")},
     {Dword("2"), Dword("0"), Sz("1")},
     2, kUserColor, false},
    // Out of range both ways, malformed text, other registry types.
    {"OwnValueUnderUnreadablePolicies",
     {Dword("0"), Dword("32768"), Sz("2")},
     {Sz("#60007"), {"REG_EXPAND_SZ", "#600070"}, Sz("7364608")},
     {{"REG_BINARY", "00000000"}, Sz("0"), Sz("1")},
     2, kOwnColor, true},
    {"DefaultUnderUnreadableOwnValue",
     {{}, {"REG_MULTI_SZ", "2"}, Sz("abc")},
     {{}, Sz("red"), Sz("x")},
     {{}, {}, Sz("zz")},
     1, kDefaultColor, true},
};

// The middle of the intervals between ticks, within the time a steady
// screenshot takes and a repaint under load; a second's difference stays
// far outside. The middle one holds even when a busy machine sees one tick
// late or not at all.
constexpr LONGLONG kIntervalToleranceMs = 400;

LONGLONG MedianInterval(const std::vector<Shown>& shown) {
    std::vector<LONGLONG> intervals;
    for (size_t i = 1; i < shown.size(); ++i) {
        intervals.push_back(static_cast<LONGLONG>(shown[i].seenAt - shown[i - 1].seenAt));
    }
    std::sort(intervals.begin(), intervals.end());
    return intervals[intervals.size() / 2];
}
// The random order shows the photographs 1 to 6 in a row about once in
// 100,000 runs; fewer ticks would leave too high a chance.
constexpr int kOrderTicks = 6;

bool InFixedOrder(const std::vector<Shown>& shown) {
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i].photograph != static_cast<int>(i) + 1) return false;
    }
    return true;
}

std::string PhotographList(const std::vector<Shown>& shown) {
    std::string text;
    for (const Shown& picture : shown) text += std::to_string(picture.photograph) + " ";
    return text;
}

class PolicyInForce : public PreviewTest, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        PreviewTest::SetUp();
        const Row& row = GetParam();
        const std::pair<const char*, const Sources*> settings[] = {
            {"ImageDuration", &row.duration}, {"BgColor", &row.color}, {"RandomOrder", &row.order}};
        for (const auto& [name, sources] : settings) {
            const std::pair<const char*, const Value*> places[] = {
                {kComputerPolicyKey, &sources->computer},
                {kUserPolicyKey, &sources->user},
                {kSettingsKey, &sources->own}};
            for (const auto& [key, value] : places) {
                if (value->type == nullptr) continue;
                ASSERT_TRUE(RegAddValue(key, name, value->type, value->data))
                    << "reg add of " << key << "\\" << name << " failed";
            }
        }
        storedBefore_ = ReadSettings();
    }

    // The colour over `area` of the screen, the interval between ticks and
    // the order of the first ticks.
    void ExpectTheValuesInForce(const RECT& area, DWORD processId) {
        const Row& row = GetParam();
        EXPECT_TRUE(WaitUntil(
            [&] { return ScreenPixel(area.right - 1, area.bottom - 1) == row.background; },
            EmulationAllowanceMs(5000)))
            << "the background shows " << ScreenPixel(area.right - 1, area.bottom - 1)
            << ", not " << row.background;
        const DWORD eachMs = static_cast<DWORD>(row.seconds * 1000) + EmulationAllowanceMs(5000);
        // Photographs lie below the logo's band.
        const RECT pictures{area.left, area.top + 40, area.right, area.bottom};
        const std::vector<Shown> shown =
            NextPictures(row.background, pictures, kOrderTicks, eachMs);
        ASSERT_EQ(shown.size(), static_cast<size_t>(kOrderTicks)) << "too few ticks";
        EXPECT_NEAR(MedianInterval(shown), row.seconds * 1000, kIntervalToleranceMs)
            << "the slideshow's interval is not " << row.seconds << " s";
        EXPECT_EQ(!InFixedOrder(shown), row.randomOrder)
            << "the photographs came as " << PhotographList(shown);
        EXPECT_EQ(MessageBoxOf(processId), nullptr) << "the program reported an error";
        EXPECT_EQ(ReadSettings(), storedBefore_) << "the program changed the user's own values";
    }

private:
    std::optional<std::vector<StoredValue>> storedBefore_;
};

TEST_P(PolicyInForce, Saver) {
    Process& saver = Start("/s");
    ASSERT_NE(WaitForVisibleWindow(saver.Id()), nullptr) << "the saver showed no window";
    const SIZE screen = ScreenSize();
    ExpectTheValuesInForce(RECT{0, 0, screen.cx, screen.cy}, saver.Id());
}

// Under Wine what a window paints inside another process's pane reaches no
// screen: the window is taken out of the pane, large enough for any
// photograph at any offset, and read there.
TEST_P(PolicyInForce, Preview) {
    ASSERT_NO_FATAL_FAILURE(StartPreview());
    ::SetParent(cover_, nullptr);
    constexpr int kWidth = 800, kHeight = 650;
    ::SetWindowPos(cover_, HWND_TOPMOST, 0, 0, kWidth, kHeight, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    ExpectTheValuesInForce(RECT{0, 0, kWidth, kHeight}, saverId_);
}

INSTANTIATE_TEST_SUITE_P(Policy, PolicyInForce, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace velk::wine
