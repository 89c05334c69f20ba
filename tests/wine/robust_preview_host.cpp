// A stand-in for the screen-saver host's settings page, in a process of its
// own so that a test can kill it: a small top-level window captioned
// "Velk preview host" holding one child pane (class "VelkTestPane",
// 152 x 112 pixels) for a preview to live in. It runs until its window is
// closed (the host takes its pane away) or the process is killed.
#include <windows.h>

#include "platform/win32/handles.h"

namespace {

constexpr const char* kHostClass = "VelkTestPreviewHost";
constexpr const char* kPaneClass = "VelkTestPane";

// Closing ends the message loop; the window and its pane then go with their
// owner below, as a host's page goes when the user leaves it.
LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

bool Register(const char* name, WNDPROC proc, int brush) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(brush + 1));
    windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    return ::RegisterClassA(&windowClass) != 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (!Register(kHostClass, HostProc, COLOR_BTNFACE) ||
        !Register(kPaneClass, ::DefWindowProcA, COLOR_WINDOW)) {
        return 1;
    }
    // Placed away from the screen's top-left corner, where the tests look
    // for a saver's pictures.
    const velk::win32::UniqueHwnd host(
        ::CreateWindowExA(0, kHostClass, "Velk preview host",
                          WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 900, 600, 240,
                          200, nullptr, nullptr, instance, nullptr));
    if (!host) return 1;
    // A child window: destroying the host destroys the pane with it.
    if (::CreateWindowExA(0, kPaneClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, 152,
                          112, host.get(), nullptr, instance, nullptr) == nullptr) {
        return 1;
    }
    ::ShowWindow(host.get(), SW_SHOWNOACTIVATE);

    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return 0;
}
