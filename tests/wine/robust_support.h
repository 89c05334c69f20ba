// Support for the robustness tests: the settings key written and read with
// any value type, a preview host in a process of its own, and ending a
// saver through real input.
//
//   WriteSetting(name, type, bytes)  stores a value of any registry type
//   SzBytes(text)                    the bytes of a REG_SZ text, NUL included
//   ReadSettings()                   every value of the settings key, or
//                                    nothing when the key does not exist
//   AppKeyLayout()                   what the program's key holds besides the
//                                    settings values: "value <name>" and
//                                    "subkey <path>" lines, sorted
//   PreviewHost                      the host program (preview_host.cpp)
//                                    without a saver: Start(arch), Pane(),
//                                    Close() (the host takes its pane away),
//                                    Kill(); ended by its destructor
//   WaitForCoverIn(pane, pid, ms)    the window of that process inside the
//                                    pane, or nullptr
//   DismissSaver(saver)              moves the mouse, and presses a key if
//                                    that was not enough, as a user would;
//                                    true when the saver then ends with
//                                    exit code 0
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/wine/support/velk_test.h"

namespace velk::wine::robust {

inline constexpr const char* kSettingsSubkey = "Software\\TarnScreenSaver\\Settings";
inline constexpr const char* kAppSubkey = "Software\\TarnScreenSaver";

struct StoredValue {
    std::string name;
    DWORD type = REG_NONE;
    std::string bytes;
};

void WriteSetting(const std::string& name, DWORD type, const std::string& bytes);
std::string SzBytes(const std::string& text);
std::optional<std::vector<StoredValue>> ReadSettings();
std::vector<std::string> AppKeyLayout();

class PreviewHost {
public:
    // Starts the host program (x86_64 as on 64-bit Windows, or the i686 one)
    // and waits for its pane; fails the calling test through an exception
    // when it does not appear.
    static PreviewHost Start(Arch arch = Arch::X86_64);

    HWND Window() const { return window_; }
    HWND Pane() const { return pane_; }
    std::string PaneNumber() const;
    Process& Program() { return process_; }

    void Close() const;  // the host's page goes away, and its pane with it
    void Kill();         // the host process dies without cleaning up

private:
    Process process_;
    HWND window_ = nullptr;
    HWND pane_ = nullptr;
};

HWND WaitForCoverIn(HWND pane, DWORD processId, DWORD timeoutMs = 10000);

bool DismissSaver(const Process& saver, DWORD timeoutMs = 5000);

}  // namespace velk::wine::robust
