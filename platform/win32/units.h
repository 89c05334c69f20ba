// The dots per inch that a window's twips are converted at.
#pragma once

#include <windows.h>

#include "platform/design_units.h"
#include "platform/win32/handles.h"
#include "platform/win32/system_library.h"

namespace velk::win32 {

using forms::FromPixels;
using forms::ToPixels;

// The screen's horizontal dots per inch, which twips are converted at.
inline int ScreenDpi() {
    const UniqueHdc screen(::CreateCompatibleDC(nullptr));  // takes the screen's metrics
    const int dpi = screen ? ::GetDeviceCaps(screen.get(), LOGPIXELSX) : 96;
    return dpi > 0 ? dpi : 96;
}

// A function of Windows 10 (version 1607 on) that knows a DPI per monitor;
// null on older systems, which have one DPI for all. user32 is loaded with
// the program, so looking it up loads nothing and keeps nothing.
template <class Function>
Function* DpiFunction(const char* name) {
    return LoadedFunction<Function>("user32.dll", name);
}

// The DPI of the monitor the window is on, for a program aware of each
// monitor's DPI; otherwise the screen's.
inline int WindowDpi(HWND window) {
    if (auto* forWindow = DpiFunction<UINT WINAPI(HWND)>("GetDpiForWindow")) {
        if (const UINT dpi = forWindow(window); dpi > 0) return static_cast<int>(dpi);
    }
    return ScreenDpi();
}

// The outer size of a window whose client area is `width` x `height`
// pixels, with the frame drawn at `dpi`.
inline SIZE FrameAround(int width, int height, DWORD style, int dpi) {
    RECT frame{0, 0, width, height};
    using ForDpi = BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT);
    auto* forDpi = DpiFunction<ForDpi>("AdjustWindowRectExForDpi");
    if (forDpi == nullptr || !forDpi(&frame, style, FALSE, 0, static_cast<UINT>(dpi))) {
        ::AdjustWindowRectEx(&frame, style, FALSE, 0);
    }
    return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace velk::win32
