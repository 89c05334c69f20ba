// The cheapest screen saver we can write: the yardstick for the real one.
// One window in one colour over the whole virtual screen (every monitor at
// once), a one-second timer that repaints an area the size of a photograph
// on the primary monitor, and an end on the first real input.
//
// Usage: bench_baseline.exe [/s] [colour]
//   colour: a decimal 0x00BBGGRR value, as the saver stores BgColor.
#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {

// The id of the one timer; the benchmark driver posts it to drive ticks.
constexpr UINT_PTR kTimerId = 1;
constexpr int kPhotoWidth = 321;
constexpr int kPhotoHeight = 241;
constexpr int kMoveThreshold = 5;

// The background brush, released when the program ends.
struct Brush {
    HBRUSH handle = nullptr;
    ~Brush() {
        if (handle) DeleteObject(handle);
    }
};

Brush g_background;
POINT g_primaryOrigin = {};  // the primary monitor's corner in the window
bool g_havePosition = false;
POINT g_lastPosition = {};

// The last decimal number on the command line, or black.
COLORREF ColorFromCommandLine(const char* commandLine) {
    const char* number = nullptr;
    for (const char* p = commandLine; *p; ++p) {
        if (*p >= '0' && *p <= '9' && (p == commandLine || p[-1] == ' ')) number = p;
    }
    return number ? static_cast<COLORREF>(std::strtoul(number, nullptr, 10)) : RGB(0, 0, 0);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        FillRect(dc, &paint.rcPaint, g_background.handle);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills everything it is asked to.
    case WM_TIMER: {
        // Where a photograph would come and go.
        RECT photo = {50, 50, 50 + kPhotoWidth, 50 + kPhotoHeight};
        OffsetRect(&photo, g_primaryOrigin.x, g_primaryOrigin.y);
        InvalidateRect(window, &photo, FALSE);
        return 0;
    }
    case WM_MOUSEMOVE: {
        const POINT position = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (g_havePosition && (std::abs(position.x - g_lastPosition.x) >= kMoveThreshold ||
                               std::abs(position.y - g_lastPosition.y) >= kMoveThreshold)) {
            DestroyWindow(window);
            return 0;
        }
        g_lastPosition = position;
        g_havePosition = true;
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        KillTimer(window, kTimerId);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    g_background.handle = CreateSolidBrush(ColorFromCommandLine(commandLine));

    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = "BenchBaselineSaver";
    RegisterClassA(&windowClass);

    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    g_primaryOrigin = {-left, -top};
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP, left,
                                  top, GetSystemMetrics(SM_CXVIRTUALSCREEN),
                                  GetSystemMetrics(SM_CYVIRTUALSCREEN), nullptr, nullptr,
                                  instance, nullptr);
    SetTimer(window, kTimerId, 1000, nullptr);
    ShowWindow(window, SW_SHOW);
    ShowCursor(FALSE);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }

    ShowCursor(TRUE);
    return 0;
}
