// The fixture of the preview tests: the stand-in host (preview_host.exe, of
// either architecture) makes its window and pane and starts
// Velk.scr /p <pane>; the fixture
// finds the host window, the pane, the saver's window in the pane and the
// saver's process. TearDown ends the saver and the host before the shared
// fixture checks that no Velk.scr is left.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/wine/cover_support.h"
#include "tests/wine/support/velk_test.h"

namespace velk::wine {

// The message that makes the host destroy its pane, and the pane's class.
inline constexpr UINT kDestroyPaneMessage = WM_APP + 1;
inline constexpr const char* kPaneClass = "VelkPreviewPane";

class PreviewTest : public VelkTest {
protected:
    void TearDown() override {
        // The saver first: the host's end would end it too, and that is for
        // the tests to show, not for the clean-up to rely on.
        TerminateProcessesNamed(kVelkExeName);
        host_.Terminate();
        VelkTest::TearDown();
    }

    // Starts the host and returns once the saver's window shows in the pane.
    // The host is x86_64 as on 64-bit Windows, unless a test asks for the
    // i686 one, the host of 32-bit Windows.
    void StartPreview(Arch hostArch = Arch::X86_64) {
        host_ = StartProgram(PreviewHostPath(hostArch), "\"" + VelkPath() + "\"");
        frame_ = WaitForVisibleWindow(host_.Id());
        ASSERT_NE(frame_, nullptr) << "the host shows no window";
        // The pane, made before the host shows its window.
        ASSERT_TRUE(WaitUntil(
            [&] {
                const std::vector<HWND> panes = ChildWindows(frame_, kPaneClass);
                if (!panes.empty()) pane_ = panes.front();
                return pane_ != nullptr;
            },
            5000))
            << "the host window has no pane";
        ASSERT_TRUE(WaitUntil(
            [&] {
                for (const HWND child : ChildWindows(pane_)) {
                    if (::IsWindowVisible(child)) cover_ = child;
                }
                return cover_ != nullptr;
            },
            10000))
            << "no window of the saver showed in the pane";
        ::GetWindowThreadProcessId(cover_, &saverId_);
        saver_ = OpenProcessById(saverId_);
        ASSERT_TRUE(saver_) << "cannot open the process of the window in the pane";
        const std::vector<DWORD> savers = ProcessIdsNamed(kVelkExeName);
        ASSERT_NE(std::find(savers.begin(), savers.end(), saverId_), savers.end())
            << "the window in the pane is not Velk.scr's";
    }

    bool SaverRunning() const { return ::WaitForSingleObject(saver_.get(), 0) == WAIT_TIMEOUT; }

    // The pane's client area in screen coordinates.
    RECT PaneClientOnScreen() const {
        RECT client{};
        ::GetClientRect(pane_, &client);
        ::MapWindowPoints(pane_, nullptr, reinterpret_cast<POINT*>(&client), 2);
        return client;
    }

    Process host_;
    HWND frame_ = nullptr;
    HWND pane_ = nullptr;
    HWND cover_ = nullptr;
    DWORD saverId_ = 0;
    win32::UniqueKernelHandle saver_;
};

}  // namespace velk::wine
