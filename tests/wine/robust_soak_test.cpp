// A long slideshow in little time: 10,000 ticks of the slideshow timer (and
// a logo tick every tenth), posted to the running saver as the timer
// messages its window gets. The saver must keep answering, keep its memory
// flat and keep painting; then it still ends on input.
//
// The window's timers are numbered by their place in the cover's design plus
// one: Timer1 (the logo) is 1, tmrMoveBalls (the slideshow) is 2.
//
// GetGuiResources counts GDI and USER objects on Windows, but returns 0 for
// both under Wine, where a check of it could never fail; so does
// GetProcessHandleCount. What Wine does answer is checked instead: the
// process's windows, top-level and child, which must not change in number
// with the ticks; a GDI object leaked per tick shows in the memory, since
// Wine's GDI keeps its objects in the process. Wine leaves PrivateUsage at
// 0: private bytes are read as PagefileUsage, the commit charge.
//
// Each tick moves a photograph, and under Wine each repaint goes on to the
// X server. Thousands of them in a few seconds leave Xvfb seconds behind
// the program; input reaches the program through the same server, so the
// key press at the end may wait for it. The program's own thread answers
// a sent message after every batch, which is what "responsive" means here.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "tests/wine/robust_support.h"

namespace velk::wine::robust {
namespace {

constexpr UINT_PTR kLogoTimer = 1;
constexpr UINT_PTR kSlideshowTimer = 2;
constexpr int kTicks = 10000;
constexpr int kWarmUpTicks = 1000;
constexpr int kBatch = 100;
constexpr COLORREF kBackground = RGB(255, 0, 0);
// Growth allowed once warmed up: measured here, a leak of 100 bytes a tick
// grows both figures by about 650 KB over the ticks (the heap had some room
// already), well past it; a saver without a leak grows by nothing.
constexpr SIZE_T kAllowedGrowth = 256 * 1024;
// How long the display may take to catch up with the ticks (see above).
constexpr DWORD kDisplayLagMs = 30000;

// size_t rather than SIZE_T, an unsigned long on 32-bit Windows, so that
// the report's %zu fits on both architectures.
struct Memory {
    size_t workingSet = 0;
    size_t privateBytes = 0;
};

// Nothing when the figures cannot be read: a bound on figures never read
// would pass for nothing.
std::optional<Memory> MemoryOf(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!::GetProcessMemoryInfo(process, &counters, sizeof counters) ||
        counters.WorkingSetSize == 0 || counters.PagefileUsage == 0) {
        return std::nullopt;
    }
    return Memory{counters.WorkingSetSize, counters.PagefileUsage};
}

BOOL CALLBACK CountWindowOf(HWND window, LPARAM parameter) {
    auto& [processId, count] = *reinterpret_cast<std::pair<DWORD, size_t>*>(parameter);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == processId) count += 1 + ChildWindows(window).size();
    return TRUE;
}

// Every window of the process, top-level and child, visible or not.
size_t WindowsOf(DWORD processId) {
    std::pair<DWORD, size_t> search{processId, 0};
    ::EnumWindows(CountWindowOf, reinterpret_cast<LPARAM>(&search));
    return search.second;
}

// Posts one batch of ticks, then waits until the window has handled them:
// a sent message is answered only after the posted ones before it.
bool TickBatch(HWND cover, int first) {
    for (int i = first; i < first + kBatch; ++i) {
        ::PostMessageA(cover, WM_TIMER, kSlideshowTimer, 0);
        if (i % 10 == 0) ::PostMessageA(cover, WM_TIMER, kLogoTimer, 0);
    }
    return SendAndWait(cover, WM_NULL, 0, 0);
}

// Points of a coarse grid over the area where the photographs lie that do
// not show the background: some photograph is on the screen.
int PicturePoints() {
    const Screenshot shot = Screenshot::Capture();
    int points = 0;
    for (int y = 50; y < 600 && y < shot.Height(); y += 10) {
        for (int x = 50; x < 725 && x < shot.Width(); x += 10) {
            points += shot.At(x, y) != kBackground ? 1 : 0;
        }
    }
    return points;
}

bool PhotographShows(DWORD timeoutMs) {
    return WaitUntil([] { return PicturePoints() > 50; }, timeoutMs, 100);
}

class RobustSoak : public VelkTest {};

TEST_F(RobustSoak, TenThousandTicksKeepTheSaverResponsiveAndItsMemoryFlat) {
    // Real ticks far apart: only the posted ones count.
    WriteSetting("ImageDuration", REG_SZ, SzBytes("30000"));
    WriteSetting("BgColor", REG_SZ, SzBytes("255"));
    WriteSetting("RandomOrder", REG_SZ, SzBytes("0"));
    Process& saver = Start("/s");
    const HWND cover = WaitForVisibleWindow(saver.Id());
    ASSERT_NE(cover, nullptr);
    // Posted ticks keep the saver's queue busy, and a window paints, and the
    // saver decodes its pictures, only when its queue is empty: each batch
    // of the warm-up is followed by a repaint, and the first by the wait for
    // the decoded photograph. Painting a photograph for the first time
    // brings in buffers of its size (about 350 KB), a one-off that is no
    // leak, so the measure starts once every photograph has been painted:
    // in the fixed order a batch of 100 ticks ends one photograph further on
    // (100 = 11 x 9 + 1), so the ten batches after the first paint all nine.
    ASSERT_TRUE(TickBatch(cover, 0));
    ::RedrawWindow(cover, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_TRUE(PhotographShows(kDisplayLagMs)) << "no photograph after the first ticks";
    for (int i = kBatch; i <= kWarmUpTicks; i += kBatch) {
        ASSERT_TRUE(TickBatch(cover, i));
        ::RedrawWindow(cover, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    ASSERT_TRUE(PhotographShows(kDisplayLagMs)) << "no photograph after the warm-up";
    const std::optional<Memory> base = MemoryOf(saver.Handle());
    ASSERT_TRUE(base) << "the saver's memory figures cannot be read";
    const size_t windowsAtStart = WindowsOf(saver.Id());
    ASSERT_GT(windowsAtStart, 0u);
    Memory peak = *base;
    const DWORD start = ::GetTickCount();
    for (int i = 0; i < kTicks; i += kBatch) {
        ASSERT_TRUE(TickBatch(cover, i)) << "the saver stopped answering after " << i << " ticks";
        const std::optional<Memory> now = MemoryOf(saver.Handle());
        ASSERT_TRUE(now) << "the saver's memory figures cannot be read after " << i << " ticks";
        peak.workingSet = std::max(peak.workingSet, now->workingSet);
        peak.privateBytes = std::max(peak.privateBytes, now->privateBytes);
    }
    const DWORD elapsed = ::GetTickCount() - start;

    EXPECT_LE(peak.workingSet - base->workingSet, kAllowedGrowth) << "the working set grows";
    EXPECT_LE(peak.privateBytes - base->privateBytes, kAllowedGrowth) << "private bytes grow";
    const size_t windowsAtEnd = WindowsOf(saver.Id());
    EXPECT_EQ(windowsAtEnd, windowsAtStart) << "the saver's windows changed in number";

    // Still painting: the background in its colour and a photograph on it.
    const SIZE screen = ScreenSize();
    EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(screen.cx - 1, screen.cy - 1) == kBackground; },
                          kDisplayLagMs))
        << "the background shows " << ScreenPixel(screen.cx - 1, screen.cy - 1);
    EXPECT_TRUE(PhotographShows(kDisplayLagMs)) << "no photograph after the ticks";
    EXPECT_EQ(MessageBoxOf(saver.Id()), nullptr);

    const DWORD keyAt = ::GetTickCount();
    PressKey(VK_SPACE);
    EXPECT_EQ(saver.WaitForExit(kDisplayLagMs), std::optional<DWORD>(0))
        << "the saver did not end on a key press after the ticks";
    std::printf(
        "[ info     ] %d ticks in %lu ms; working set %zu -> peak %zu KB, private bytes "
        "%zu -> peak %zu KB; windows %zu -> %zu; key press to end "
        "%lu ms\n",
        kTicks, elapsed, base->workingSet / 1024, peak.workingSet / 1024,
        base->privateBytes / 1024, peak.privateBytes / 1024, windowsAtStart, windowsAtEnd,
        ::GetTickCount() - keyAt);
}

}  // namespace
}  // namespace velk::wine::robust
