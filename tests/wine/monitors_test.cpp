// The saver on an X server with several monitors (tools/with-monitors.sh
// names the layout in VELK_MONITOR_LAYOUT): every monitor shows the
// background colour, the pictures only the primary one, and input on any
// monitor ends the saver as input on the cover window does.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/wine/cover_support.h"
#include "tests/wine/support/velk_test.h"
#include "tests/wine/x_screen.h"

namespace velk::wine {
namespace {

constexpr COLORREF kBackground = RGB(0x33, 0x66, 0x99);
constexpr DWORD kQuickEndMs = 2000;

struct Layout {
    char name;
    std::vector<RECT> monitors;  // Windows coordinates; the first is the primary
};

// What tools/xorg-env.sh sets up, as Windows reports it: the primary at
// 0, 0 and the others around it.
const Layout kLayouts[] = {
    {'a', {{0, 0, 1280, 1024}}},
    {'b', {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}, {0, 1080, 1024, 1848}}},
    {'c', {{0, 0, 3840, 2160}, {3840, 0, 5760, 1080}}},
    {'d', {{0, 0, 1920, 1080}, {-1280, 0, 0, 1024}, {0, -768, 1024, 0}}},
};

const Layout* CurrentLayout() {
    const char* name = std::getenv("VELK_MONITOR_LAYOUT");
    if (name == nullptr) return nullptr;
    for (const Layout& layout : kLayouts) {
        if (layout.name == name[0]) return &layout;
    }
    return nullptr;
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    ::GetMonitorInfoA(monitor, &info);
    auto* monitors = reinterpret_cast<std::vector<RECT>*>(list);
    // The primary first, as in the layout table.
    if (info.dwFlags & MONITORINFOF_PRIMARY) {
        monitors->insert(monitors->begin(), info.rcMonitor);
    } else {
        monitors->push_back(info.rcMonitor);
    }
    return TRUE;
}

// Where a photograph may show, from the primary monitor's top-left corner.
constexpr RECT kPhotoArea{kMinLeft, kMinTop, kMaxLeft + 325, kMaxTop + 300};

RECT Offset(const RECT& r, const RECT& origin) {
    return {origin.left + r.left, origin.top + r.top, origin.left + r.right,
            origin.top + r.bottom};
}

std::string Describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

class Monitors : public VelkTest {
protected:
    void SetUp() override {
        VelkTest::SetUp();
        layout_ = CurrentLayout();
        if (layout_ == nullptr) GTEST_SKIP() << "run through tools/with-monitors.sh";
        std::vector<RECT> seen;
        ::EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&seen));
        std::vector<std::string> seenText, expectedText;
        for (const RECT& r : seen) seenText.push_back(Describe(r));
        for (const RECT& r : layout_->monitors) expectedText.push_back(Describe(r));
        ASSERT_EQ(seenText, expectedText) << "Wine does not see the layout";
        ASSERT_TRUE(StoreCoverSettings(kBackground, 1, 0));
    }

    // A monitor's place on the X screen, whose top-left corner is the
    // virtual screen's.
    RECT OnXScreen(const RECT& r) const {
        const int x = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
        const int y = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
        return {r.left - x, r.top - y, r.right - x, r.bottom - y};
    }
    RECT Primary() const { return OnXScreen(layout_->monitors.front()); }
    // Where the pointer rests when the saver starts: on another monitor
    // where there is one.
    RECT Resting() const { return OnXScreen(layout_->monitors.back()); }
    std::vector<RECT> Others() const {
        std::vector<RECT> others;
        for (size_t i = 1; i < layout_->monitors.size(); ++i) {
            others.push_back(OnXScreen(layout_->monitors[i]));
        }
        return others;
    }
    std::string Name(const char* what) const {
        return std::string("monitors-") + layout_->name + "-" + what;
    }

    POINT RestPoint() const {
        const RECT rest = Resting();
        return {(rest.left + rest.right) / 2, (rest.top + rest.bottom) / 2};
    }
    Process& StartResting() {
        EXPECT_TRUE(PlacePointer(RestPoint()));
        return Start("/s");
    }

    // The first screen that shows the logo on the primary monitor: the
    // first frame is the background alone, and the logo follows once the
    // pictures are decoded. How soon is the benchmark's to measure.
    Image WaitForLogo() const {
        const RECT logo = Offset(kLogoBand, Primary());
        const Image logoPicture = DecodePicture(kLogoFile);
        const Box logoBox{logo.left, logo.top, logoPicture.Width(), logoPicture.Height()};
        Image screen = CaptureXScreen();
        for (const ULONGLONG deadline = ::GetTickCount64() + 10000;
             !Matches(Compare(screen, logoBox, logoPicture)) && ::GetTickCount64() < deadline;) {
            screen = CaptureXScreen();
        }
        EXPECT_TRUE(Matches(Compare(screen, logoBox, logoPicture)))
            << "no logo of its natural size at 448, 8 on the primary monitor";
        return screen;
    }

    // Every monitor but the primary shows the background alone; the
    // primary shows it too, but for the logo and a photograph in theirs.
    void ExpectCovered(const Image& screen) const {
        for (const RECT& other : Others()) {
            EXPECT_EQ(CountOtherThan(screen, kBackground, other), 0)
                << "the monitor at " << Describe(other) << " shows more than the background";
        }
        const RECT primary = Primary();
        EXPECT_EQ(CountOtherThan(screen, kBackground, primary),
                  CountOtherThan(screen, kBackground, Offset(kLogoBand, primary)) +
                      CountOtherThan(screen, kBackground, Offset(kPhotoArea, primary)))
            << "the primary monitor shows more than the background, the logo and a photograph";
    }

    const Layout* layout_ = nullptr;
};

int Area(const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); }

TEST_F(Monitors, EveryMonitorShowsTheBackgroundAndOnlyThePrimaryThePictures) {
    Process& saver = StartResting();
    ASSERT_NE(WaitForVisibleWindow(saver.Id()), nullptr) << "the saver shows no window";

    const Image first = WaitForLogo();
    SaveScreenshot(first, Name("start"));
    ExpectCovered(first);

    // The pointer resting on its monitor at the start ended nothing, and
    // shows nowhere.
    EXPECT_TRUE(saver.IsRunning());
    CURSORINFO cursor{};
    cursor.cbSize = sizeof(cursor);
    ASSERT_TRUE(::GetCursorInfo(&cursor));
    EXPECT_EQ(cursor.flags & CURSOR_SHOWING, 0u) << "the pointer shows";

    // The first photograph, within the primary monitor at its offsets.
    const RECT primary = Primary();
    const RECT photoArea = Offset(kPhotoArea, primary);
    const ULONGLONG deadline = ::GetTickCount64() + 5000;
    std::optional<Box> box;
    Image shown;
    while (!box && ::GetTickCount64() < deadline) {
        shown = CaptureXScreen();
        box = FindPicture(shown, kBackground, photoArea);
    }
    ASSERT_TRUE(box) << "no photograph appeared";
    SaveScreenshot(shown, Name("picture"));
    EXPECT_NE(IdentifyPhotograph(shown, *box), 0) << "the picture is none of the photographs";
    EXPECT_GE(box->left - primary.left, kMinLeft);
    EXPECT_LE(box->left - primary.left, kMaxLeft);
    EXPECT_GE(box->top - primary.top, kMinTop);
    EXPECT_LE(box->top - primary.top, kMaxTop);
    const RECT photo{box->left, box->top, box->left + box->width, box->top + box->height};
    EXPECT_EQ(CountOtherThan(shown, kBackground, primary),
              CountOtherThan(shown, kBackground, Offset(kLogoBand, primary)) + Area(photo));
    for (const RECT& other : Others()) {
        EXPECT_EQ(CountOtherThan(shown, kBackground, other), 0)
            << "the monitor at " << Describe(other) << " shows more than the background";
    }
}

// The cover works in physical pixels: at any DPI the logo keeps its pixel
// size and place, and every monitor is covered edge to edge.
TEST_F(Monitors, AtAnyDpiTheCoverKeepsItsPixels) {
    for (int dpi : {144, 192}) {
        SCOPED_TRACE("DPI " + std::to_string(dpi));
        const SystemDpi scoped(dpi);
        Process& saver = StartResting();
        ASSERT_NE(WaitForVisibleWindow(saver.Id()), nullptr) << "the saver shows no window";
        const Image screen = WaitForLogo();
        SaveScreenshot(screen, Name(("dpi" + std::to_string(dpi)).c_str()));
        ExpectCovered(screen);
        saver.Terminate();
    }
}

struct InputCase {
    const char* name;
    const char* xdotool;  // the input, where the pointer rests
    const char* proof;    // for input that ends nothing: see cover_dismissal_test.cpp
};

void PrintTo(const InputCase& c, std::ostream* out) { *out << c.xdotool; }

class MonitorsInput : public Monitors, public ::testing::WithParamInterface<InputCase> {};

TEST_P(MonitorsInput, InputOnAnyMonitorEndsTheSaverAsOnTheCoverWindow) {
    const InputCase& c = GetParam();
    Process& saver = StartResting();
    ASSERT_TRUE(SaverAtRest(saver, RestPoint(), kBackground));

    ASSERT_TRUE(Xdotool(c.xdotool));
    if (c.proof != nullptr) {
        EXPECT_FALSE(saver.WaitForExit(EmulationAllowanceMs(kQuickEndMs)))
            << "the saver ended on " << c.xdotool;
        // Handled before the proof is sent, which would otherwise merge with it.
        ASSERT_TRUE(InputHandled(WaitForVisibleWindow(saver.Id(), 0)));
        // Ends the saver only if the small move arrived (cover_dismissal_test).
        ASSERT_TRUE(Xdotool(c.proof));
    }
    const std::optional<DWORD> exitCode = saver.WaitForExit(EmulationAllowanceMs(kQuickEndMs));
    ASSERT_TRUE(exitCode) << "the saver still runs after " << c.xdotool;
    EXPECT_EQ(*exitCode, 0u);
    // Every window went with it: no monitor shows the background colour.
    const Image after = CaptureXScreen();
    for (const RECT& monitor : layout_->monitors) {
        const RECT m = OnXScreen(monitor);
        EXPECT_NE(after.At((m.left + m.right) / 2, (m.top + m.bottom) / 2), kBackground)
            << "the monitor at " << Describe(m) << " is still covered";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, MonitorsInput,
    ::testing::Values(
        InputCase{"MoveOf4Pixels", "mousemove_relative -- 4 0", "mousemove_relative -- -5 0"},
        InputCase{"MoveOf5Pixels", "mousemove_relative -- 0 5", nullptr},
        InputCase{"LeftClick", "click 1", nullptr},
        InputCase{"RightClick", "click 3", nullptr},
        InputCase{"Key", "key x", nullptr}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velk::wine
