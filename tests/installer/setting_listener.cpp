// Stands for the user's running programs while a package installs: a hidden
// top-level window that prints each WM_SETTINGCHANGE it receives, so that a
// test sees whether Windows was told of a change of the saver.
//
//   setting_listener.exe SECONDS
//
// Prints "ready" once its window exists, then one line per message,
// "setting-change <wParam> <area>" (area "-" when the message names none),
// and ends after SECONDS.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <type_traits>

namespace {

struct WindowDestroyer {
    void operator()(HWND window) const { DestroyWindow(window); }
};
using UniqueHwnd = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTINGCHANGE: {
        const auto* area = reinterpret_cast<const wchar_t*>(lParam);
        std::printf("setting-change %u %ls\n", static_cast<unsigned>(wParam),
                    area && *area ? area : L"-");
        std::fflush(stdout);
        return 0;
    }
    case WM_TIMER:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 0;
    if (seconds <= 0 || seconds > 3600) {
        std::fprintf(stderr, "usage: setting_listener SECONDS (1 to 3600)\n");
        return 2;
    }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"VelkSettingListener";
    if (!RegisterClassW(&windowClass)) return 1;
    // Broadcasts reach top-level windows, shown or not.
    const UniqueHwnd window(CreateWindowExW(0, windowClass.lpszClassName, L"setting listener",
                                            WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                            windowClass.hInstance, nullptr));
    if (!window) return 1;
    SetTimer(window.get(), 1, static_cast<UINT>(seconds) * 1000, nullptr);
    std::printf("ready\n");
    std::fflush(stdout);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
