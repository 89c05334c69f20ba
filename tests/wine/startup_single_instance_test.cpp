// The single-instance guard across real processes: the caption
// "TarnScreenSaver" marks a running saver, and a later copy that finds it
// ends at once, silently.
#include <windows.h>

#include "tests/wine/support/velk_test.h"

namespace velk::wine {
namespace {

constexpr const char* kMarker = "TarnScreenSaver";

class SingleInstance : public VelkTest {
protected:
    // Starts a saver that must end at once with exit code 0 and never show a
    // window or a message box on the way.
    void ExpectSilentEnd() {
        Process& late = Start("/s");
        bool showedWindow = false;
        const bool ended = WaitUntil(
            [&] {
                showedWindow = showedWindow || !VisibleWindowsOf(late.Id()).empty();
                return !late.IsRunning();
            },
            10000, 5);
        ASSERT_TRUE(ended) << "the further saver kept running";
        EXPECT_FALSE(showedWindow) << "the further saver showed a window";
        EXPECT_EQ(late.WaitForExit(0), std::optional<DWORD>(0));
    }
};

TEST_F(SingleInstance, FirstKeepsEmptyCaptionSecondTakesMarkerThirdEnds) {
    Process& first = Start("/s");
    const HWND firstWindow = WaitForVisibleWindow(first.Id());
    ASSERT_NE(firstWindow, nullptr);
    EXPECT_EQ(Caption(firstWindow), "");
    EXPECT_EQ(::FindWindowA(nullptr, kMarker), nullptr);

    Process& second = Start("/s");
    const HWND secondWindow = WaitForVisibleWindow(second.Id());
    ASSERT_NE(secondWindow, nullptr) << "the second saver did not run";
    EXPECT_EQ(Caption(secondWindow), kMarker);
    EXPECT_EQ(::FindWindowA(nullptr, kMarker), secondWindow);

    ExpectSilentEnd();
    EXPECT_TRUE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
}

TEST_F(SingleInstance, LaterCopyEndsWhileMarkedSaverRunsAfterFirstHasGone) {
    Process& first = Start("/s");
    ASSERT_NE(WaitForVisibleWindow(first.Id()), nullptr);
    Process& second = Start("/s");
    ASSERT_NE(WaitForCaption(kMarker), nullptr) << "the second saver did not take the marker";

    first.Terminate();
    ExpectSilentEnd();
    EXPECT_TRUE(second.IsRunning());
}

}  // namespace
}  // namespace velk::wine
