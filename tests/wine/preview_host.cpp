// A stand-in for the screen-saver host's preview, in a process of its own
// so that a test can kill it: a top-level window captioned
// "Velk preview host" holding one bordered child pane (class
// "VelkPreviewPane", 320 x 240 client pixels) for a preview to live in.
//
//   preview_host.exe                        the window and its pane only
//   preview_host.exe "<path of Velk.scr>"   also starts <path> /p <pane number>
//
// It then only keeps its windows alive. A test drives it from outside:
//   kDestroyPaneMessage (WM_APP + 1, posted to the host window) destroys the
//   pane, as the host does when the user picks another saver; WM_CLOSE ends
//   the host, and its pane with it. Exit codes: 0 after WM_CLOSE, 2 when the
//   windows or the saver cannot be started.
//
// It is built for both Windows targets: the x86_64 one starts a saver as a
// 64-bit host does, the i686 one as the host of 32-bit Windows does.
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/win32/handles.h"

namespace {

constexpr UINT kDestroyPaneMessage = WM_APP + 1;
constexpr char kHostClass[] = "VelkPreviewHost";
constexpr char kPaneClass[] = "VelkPreviewPane";

HWND pane = nullptr;

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kDestroyPaneMessage:
        if (pane) ::DestroyWindow(pane);
        pane = nullptr;
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

bool Register(const char* name, WNDPROC procedure, int colour) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512) /* IDC_ARROW */);
    windowClass.hbrBackground = ::GetSysColorBrush(colour);
    windowClass.lpszClassName = name;
    return ::RegisterClassA(&windowClass) != 0;
}

// The saver runs on its own; the host keeps no handle to it, as the
// system's host does not wait for its preview either.
bool StartPreview(const char* saverPath, HWND target) {
    // The pane's number as the host writes it: the handle's 32 bits, in
    // decimal (window handles have 32 significant bits on 64-bit Windows).
    char number[16];
    std::snprintf(number, sizeof number, "%lu",
                  static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(target) & 0xFFFFFFFFu));
    std::string commandLine = std::string("\"") + saverPath + "\" /p " + number;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &info)) {
        return false;
    }
    const velk::win32::UniqueKernelHandle thread(info.hThread);
    const velk::win32::UniqueKernelHandle process(info.hProcess);
    return true;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (!Register(kHostClass, HostProc, COLOR_BTNFACE) ||
        !Register(kPaneClass, ::DefWindowProcA, COLOR_WINDOWTEXT)) {
        return 2;
    }
    // Away from the screen's top-left corner, where the tests look for a
    // full-screen saver's pictures. The host window owns its pane; the
    // system destroys both when the host window goes, or when the host
    // process dies.
    HWND host = ::CreateWindowExA(0, kHostClass, "Velk preview host", WS_OVERLAPPEDWINDOW, 700,
                                  560, 520, 420, nullptr, nullptr, instance, nullptr);
    if (host == nullptr) return 2;
    // A pane with a border, so that its client area and its window differ.
    pane = ::CreateWindowExA(0, kPaneClass, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 60, 40, 322,
                             242, host, nullptr, instance, nullptr);
    if (pane == nullptr) return 2;
    // Shown with its pane in place: a test that sees the window finds the pane.
    ::ShowWindow(host, SW_SHOW);
    if (__argc >= 2 && !StartPreview(__argv[1], pane)) return 2;

    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return 0;
}
