// The single-instance guard across real processes: the caption
// "TarnScreenSaver" marks a running saver, and a later copy that finds it
// ends at once, silently; the dialog and a preview carry no marker.
#include <windows.h>

#include <optional>
#include <string>

#include "tests/wine/support/preview_host.h"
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
            EmulationAllowanceMs(10000), 5);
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

// A copy of the program that is no saver (the dialog, a preview in a host's
// pane) does not carry the marker, so it does not stop a saver; the saver,
// started while it runs, passes the guard and takes the marker itself.
enum class Other { Dialog, Preview };

struct OtherCopyCase {
    const char* name;
    Other other;
};

void PrintTo(const OtherCopyCase& c, std::ostream* out) { *out << c.name; }

class SingleInstanceBeside : public SingleInstance,
                             public ::testing::WithParamInterface<OtherCopyCase> {};

TEST_P(SingleInstanceBeside, ASaverStartedWhileAnotherCopyRunsTakesTheMarker) {
    std::optional<PreviewHost> host;
    Process* other = nullptr;
    if (GetParam().other == Other::Dialog) {
        other = &Start("/c");
        ASSERT_NE(WaitForVisibleWindow(other->Id()), nullptr) << "the dialog did not open";
    } else {
        host = PreviewHost::Start();
        other = &Start("/p " + host->PaneNumber());
        ASSERT_NE(WaitForCoverIn(host->Pane(), other->Id()), nullptr) << "no preview in the pane";
    }
    EXPECT_EQ(::FindWindowA(nullptr, kMarker), nullptr) << "the other copy carries the marker";

    Process& saver = Start("/s");
    const HWND window = WaitForVisibleWindow(saver.Id());
    ASSERT_NE(window, nullptr) << "the saver did not run";
    EXPECT_EQ(Caption(window), kMarker);
    EXPECT_EQ(::FindWindowA(nullptr, kMarker), window);
    EXPECT_TRUE(other->IsRunning());
    // And the marker it took stops the next one.
    ExpectSilentEnd();
}

INSTANTIATE_TEST_SUITE_P(Copies, SingleInstanceBeside,
                         ::testing::Values(OtherCopyCase{"Dialog", Other::Dialog},
                                           OtherCopyCase{"Preview", Other::Preview}),
                         [](const ::testing::TestParamInfo<OtherCopyCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace velk::wine
