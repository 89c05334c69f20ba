/*
 * Starts a host program in its own process, finds its window and pane, and lets a test act on them
 * from outside. Start comes first, since the other methods use the handles it stores. DestroyPane
 * and Close post a message and return before the host has acted on it, while Kill ends the process
 * directly.
 */
#include "tests/wine/support/preview_host.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "tests/wine/support/windows.h"

namespace velk::wine {
namespace {

struct PaneSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindWindowOfProcess(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<PaneSearch*>(parameter);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    // TRUE moves on to the next window and FALSE ends the enumeration, so the first match is kept.
    if (owner != search.processId) return TRUE;
    search.found = window;
    return FALSE;
}

}  // namespace

PreviewHost PreviewHost::Start(Arch arch) {
    PreviewHost host;
    host.process_ = StartProgram(PreviewHostPath(arch), "");
    host.window_ = WaitForVisibleWindow(host.process_.Id());
    // A throw here or below destroys `host`, and its Process member then terminates the program
    // already started.
    if (host.window_ == nullptr) throw std::runtime_error("the preview host showed no window");
    const std::vector<HWND> panes = ChildWindows(host.window_, kPaneClass);
    if (panes.size() != 1) throw std::runtime_error("the preview host has no pane");
    host.pane_ = panes.front();
    return host;
}

std::string PreviewHost::PaneNumber() const {
    return std::to_string(reinterpret_cast<uintptr_t>(pane_));
}

void PreviewHost::DestroyPane() const { ::PostMessageA(window_, kDestroyPaneMessage, 0, 0); }

void PreviewHost::Close() const { ::PostMessageA(window_, WM_CLOSE, 0, 0); }

void PreviewHost::Kill() { process_.Terminate(); }

HWND WaitForCoverIn(HWND pane, DWORD processId, DWORD timeoutMs) {
    PaneSearch search{processId, nullptr};
    WaitUntil(
        [&] {
            ::EnumChildWindows(pane, FindWindowOfProcess, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        timeoutMs);
    return search.found;
}

}  // namespace velk::wine
