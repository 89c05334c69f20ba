#include "tests/wine/support/windows.h"

#include <algorithm>
#include <utility>

namespace velk::wine {

namespace {

struct ChildSearch {
    std::string className;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectVisibleOf(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<std::pair<DWORD, std::vector<HWND>>*>(parameter);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == search.first && ::IsWindowVisible(window)) search.second.push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<ChildSearch*>(parameter);
    if (search.className.empty() ||
        ::lstrcmpiA(ClassName(window).c_str(), search.className.c_str()) == 0) {
        search.found.push_back(window);
    }
    return TRUE;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs, DWORD stepMs) {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition()) return true;
        if (::GetTickCount64() >= deadline) return false;
        ::Sleep(stepMs);
    }
}

HWND ButtonCaptioned(HWND parent, const std::string& caption) {
    for (const HWND button : ChildWindows(parent, "Button")) {
        if (Caption(button) == caption) return button;
    }
    return nullptr;
}

std::string TestProgramDirectory() {
    char path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameA(nullptr, path, sizeof path);
    const std::string file(path, length);
    return file.substr(0, file.find_last_of('\\'));
}

std::vector<HWND> VisibleWindowsOf(DWORD processId) {
    std::pair<DWORD, std::vector<HWND>> search{processId, {}};
    ::EnumWindows(CollectVisibleOf, reinterpret_cast<LPARAM>(&search));
    return search.second;
}

HWND WaitForVisibleWindow(DWORD processId, DWORD timeoutMs) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            const std::vector<HWND> windows = VisibleWindowsOf(processId);
            if (!windows.empty()) found = windows.front();
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

HWND WaitForCaption(const std::string& caption, DWORD timeoutMs) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            // FindWindow can return a window before it is shown.
            const HWND window = ::FindWindowA(nullptr, caption.c_str());
            if (window && ::IsWindowVisible(window)) found = window;
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

HWND MessageBoxOf(DWORD processId) {
    for (const HWND window : VisibleWindowsOf(processId)) {
        if (ClassName(window) == "#32770") return window;
    }
    return nullptr;
}

std::vector<HWND> ChildWindows(HWND parent, const std::string& className) {
    ChildSearch search{className, {}};
    ::EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string Caption(HWND window) {
    char text[512] = {};
    const int length = ::GetWindowTextA(window, text, sizeof text);
    return std::string(text, length > 0 ? length : 0);
}

bool SendAndWait(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* result,
                 DWORD timeoutMs) {
    // Bounded by time alone, so that a hung program cannot hang the test.
    // Not SMTO_ABORTIFHUNG: Wine takes a thread that has not looked for
    // messages for 5 s as hung and fails the send at once, and the emulated
    // i686 program on a loaded machine can take that long between showing a
    // window (its report, its dialog) and entering its message loop.
    DWORD_PTR answer = 0;
    const bool answered =
        ::SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, timeoutMs, &answer) != 0;
    if (result != nullptr) *result = answered ? answer : 0;
    return answered;
}

std::string ControlText(HWND control) {
    char text[512] = {};
    DWORD_PTR copied = 0;
    SendAndWait(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), &copied);
    return std::string(text, std::min<DWORD_PTR>(copied, sizeof text - 1));
}

bool SetControlText(HWND control, const std::string& text) {
    return SendAndWait(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string ClassName(HWND window) {
    char name[256] = {};
    const int length = ::GetClassNameA(window, name, sizeof name);
    return std::string(name, length > 0 ? length : 0);
}

LONG Style(HWND window) { return ::GetWindowLongA(window, GWL_STYLE); }

RECT ScreenRect(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

}  // namespace velk::wine
