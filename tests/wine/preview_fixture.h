// The fixture of the preview tests: the stand-in host (PreviewHost, of
// either architecture) makes its window and pane, and the fixture starts
// Velk.scr /p <pane> as the host would; it finds the saver's window in the
// pane. The saver is the fixture's own process (VelkTest::Start), so the
// shared TearDown knows it; the host ends with the fixture.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "tests/wine/cover_support.h"
#include "tests/wine/support/preview_host.h"
#include "tests/wine/support/velk_test.h"

namespace velk::wine {

class PreviewTest : public VelkTest {
protected:
    // Starts the host and the preview, and returns once the saver's window
    // shows in the pane. The host is x86_64 as on 64-bit Windows, unless a
    // test asks for the i686 one, the host of 32-bit Windows.
    void StartPreview(Arch hostArch = Arch::X86_64) {
        host_ = PreviewHost::Start(hostArch);
        frame_ = host_->Window();
        pane_ = host_->Pane();
        preview_ = &Start("/p " + host_->PaneNumber());
        saverId_ = preview_->Id();
        cover_ = WaitForCoverIn(pane_, saverId_);
        ASSERT_NE(cover_, nullptr) << "no window of the saver showed in the pane";
        ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(cover_) != FALSE; },
                              EmulationAllowanceMs(5000)))
            << "the saver's window in the pane is not visible";
    }

    bool SaverRunning() const { return preview_ != nullptr && preview_->IsRunning(); }
    Process& Preview() { return *preview_; }

    // The pane's client area in screen coordinates.
    RECT PaneClientOnScreen() const {
        RECT client{};
        ::GetClientRect(pane_, &client);
        ::MapWindowPoints(pane_, nullptr, reinterpret_cast<POINT*>(&client), 2);
        return client;
    }

    std::optional<PreviewHost> host_;
    HWND frame_ = nullptr;
    HWND pane_ = nullptr;
    HWND cover_ = nullptr;
    DWORD saverId_ = 0;

private:
    Process* preview_ = nullptr;
};

}  // namespace velk::wine
