// The preview as the host sees it: the saver's window is a visible child of
// the host's pane, captioned "Preview", covering exactly the pane's client
// area; input over the pane ends nothing; and the slideshow paints.
#include <windows.h>

#include <string>

#include "tests/wine/preview_fixture.h"

namespace velk::wine {
namespace {

constexpr COLORREF kBackground = RGB(0, 96, 112);

class PreviewEmbedding : public PreviewTest {};

// The host of 64-bit Windows is x86_64, that of 32-bit Windows i686: the pane
// number crosses from a host of either width into the saver under test.
class PreviewEmbeddingByHost : public PreviewTest, public ::testing::WithParamInterface<Arch> {};

TEST_P(PreviewEmbeddingByHost, IsAVisibleChildOfThePaneThatCoversItsClientArea) {
    ASSERT_NO_FATAL_FAILURE(StartPreview(GetParam()));

    EXPECT_EQ(ChildWindows(pane_), std::vector<HWND>{cover_}) << "the pane holds another window";
    EXPECT_EQ(::GetAncestor(cover_, GA_PARENT), pane_);
    EXPECT_EQ(::GetParent(cover_), pane_);
    EXPECT_EQ(Caption(cover_), "Preview");
    EXPECT_NE(Style(cover_) & WS_CHILD, 0);
    EXPECT_TRUE(::IsWindowVisible(cover_));

    const RECT pane = PaneClientOnScreen();
    const RECT cover = ScreenRect(cover_);
    EXPECT_EQ(cover.left, pane.left);
    EXPECT_EQ(cover.top, pane.top);
    EXPECT_EQ(cover.right, pane.right);
    EXPECT_EQ(cover.bottom, pane.bottom);

    // No window of its own on the screen, and none with the saver's caption
    // that would stop a saver started later.
    EXPECT_TRUE(VisibleWindowsOf(saverId_).empty());
    EXPECT_EQ(::FindWindowA(nullptr, "TarnScreenSaver"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Hosts, PreviewEmbeddingByHost, ::testing::Values(Arch::X86_64, Arch::I686),
                         [](const ::testing::TestParamInfo<Arch>& info) {
                             return std::string(ArchName(info.param));
                         });

DWORD LastInputTime() {
    LASTINPUTINFO info{sizeof info, 0};
    ::GetLastInputInfo(&info);
    return info.dwTime;
}

TEST_F(PreviewEmbedding, InputOverThePaneEndsNothing) {
    ASSERT_NO_FATAL_FAILURE(StartPreview());
    const RECT pane = PaneClientOnScreen();
    const POINT centre{(pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2};
    ASSERT_TRUE(PlacePointer(centre));
    // The pointer is over the saver's window, so the input below is its.
    ASSERT_EQ(::WindowFromPoint(centre), cover_);

    // Each input is shown to have arrived: Wine's time of the last input
    // moves once the X event has become a Windows message in the queue of
    // the window under the pointer.
    for (const char* input : {"mousemove_relative -- 20 0", "mousemove_relative -- 0 -30",
                              "click 1", "click 3", "click --repeat 2 1", "key x",
                              "key Escape"}) {
        const DWORD before = LastInputTime();
        ::Sleep(2);  // so that an input in the same millisecond still counts as later
        ASSERT_TRUE(Xdotool(input)) << input;
        EXPECT_TRUE(WaitUntil([&] { return LastInputTime() != before; },
                              EmulationAllowanceMs(2000), 5))
            << input << " never arrived";
    }
    // Input reaches an emulated saver later: the quiet wait is scaled.
    EXPECT_FALSE(Preview().WaitForExit(EmulationAllowanceMs(1000)))
        << "the preview ended on input";
    EXPECT_EQ(::GetParent(cover_), pane_);
    EXPECT_TRUE(::IsWindowVisible(cover_));
}

TEST_F(PreviewEmbedding, PaintsTheSlideshow) {
    // Under Wine, what a window paints as a child of another process's pane
    // reaches neither the screen nor PrintWindow. The test takes the
    // window out of the pane onto the screen, large enough for any
    // photograph at any offset, and reads it there.
    ASSERT_TRUE(StoreCoverSettings(kBackground, 1, 0));
    ASSERT_NO_FATAL_FAILURE(StartPreview());
    ::SetParent(cover_, nullptr);
    constexpr int kWidth = 800, kHeight = 650;
    ::SetWindowPos(cover_, HWND_TOPMOST, 0, 0, kWidth, kHeight, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    ASSERT_TRUE(
        WaitUntil([] { return ScreenPixel(kWidth - 1, kHeight - 1) == kBackground; },
                  EmulationAllowanceMs(5000)))
        << "the window shows no background colour";

    const std::optional<Shown> shown =
        WaitForPicture(kBackground, RECT{0, 40, kWidth, kHeight}, nullptr,
                       1000 + EmulationAllowanceMs(5000));
    ASSERT_TRUE(shown) << "the window shows no photograph";
    EXPECT_TRUE(SaveScreenshot(shown->screen, "preview_taken_out_of_the_pane"));
    EXPECT_NE(shown->photograph, 0) << "the picture at " << shown->box.left << ","
                                    << shown->box.top << " is none of the photographs";
    EXPECT_GE(shown->box.left, kMinLeft);
    EXPECT_LE(shown->box.left, kMaxLeft);
    EXPECT_GE(shown->box.top, kMinTop);
    EXPECT_LE(shown->box.top, kMaxTop);
    EXPECT_TRUE(SaverRunning());
}

}  // namespace
}  // namespace velk::wine
