// Windows test support: the stand-in screen-saver host of the preview tests
// (tests/wine/preview_host.cpp, built for both architectures), in a process
// of its own so that a test can take its pane away, close it or kill it.
// The test starts "Velk.scr /p <PaneNumber()>" itself, as the host would.
//
//   PreviewHost::Start(arch)   starts the host of that architecture (x86_64
//                              as on 64-bit Windows, i686 as on 32-bit) and
//                              waits for its window and pane; throws when
//                              they do not appear
//   Window(), Pane(), PaneNumber(), Program()
//   DestroyPane()              the host destroys its pane, as when the user
//                              picks another saver; the host goes on
//   Close()                    the host's window closes, its pane with it
//   Kill()                     the host process dies without cleaning up
//   WaitForCoverIn(pane, pid, ms)
//                              the window of that process inside the pane,
//                              or nullptr
#pragma once

#include <windows.h>

#include <string>

#include "tests/wine/support/builds.h"
#include "tests/wine/support/process.h"

namespace velk::wine {

// The message that makes the host destroy its pane, and the pane's class.
inline constexpr UINT kDestroyPaneMessage = WM_APP + 1;
inline constexpr const char* kPaneClass = "VelkPreviewPane";

class PreviewHost {
public:
    static PreviewHost Start(Arch arch = Arch::X86_64);

    HWND Window() const { return window_; }
    HWND Pane() const { return pane_; }
    std::string PaneNumber() const;
    Process& Program() { return process_; }

    void DestroyPane() const;
    void Close() const;
    void Kill();

private:
    Process process_;
    HWND window_ = nullptr;
    HWND pane_ = nullptr;
};

// By default as long as a start of the saver may take.
HWND WaitForCoverIn(HWND pane, DWORD processId, DWORD timeoutMs = EmulationAllowanceMs(10000));

}  // namespace velk::wine
