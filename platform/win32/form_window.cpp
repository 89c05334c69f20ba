#include "platform/win32/form_window.h"

#include <string_view>

#include "platform/errors.h"
#include "platform/win32/units.h"
#include "platform/win32/window_class.h"
#include "platform/win32/window_styles.h"

namespace velk::win32 {
namespace {

constexpr WORD kIconId = 1;

// The forms' window classes, one per kind of pointer, each registered when
// first needed. The system keeps the registration; nothing here does.
constexpr const char* kArrowClass = "VelkForm";
constexpr const char* kNoPointerClass = "VelkFormWithoutPointer";

const char* WindowClass(forms::Pointer pointer, WNDPROC procedure) {
    const bool arrow = pointer == forms::Pointer::Arrow;
    return RegisterWindowClassOnce(
        arrow ? kArrowClass : kNoPointerClass, procedure,
        arrow ? ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512) /* IDC_ARROW */) : nullptr);
}

// The program's icon in both sizes. Shared icons stay in the system's
// cache for the life of the module, so nothing is released.
void SetProgramIcon(HWND window) {
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    const auto load = [instance](int widthMetric, int heightMetric) {
        return reinterpret_cast<LPARAM>(::LoadImageA(
            instance, MAKEINTRESOURCEA(kIconId), IMAGE_ICON, ::GetSystemMetrics(widthMetric),
            ::GetSystemMetrics(heightMetric), LR_SHARED));
    };
    ::SendMessageA(window, WM_SETICON, ICON_BIG, load(SM_CXICON, SM_CYICON));
    ::SendMessageA(window, WM_SETICON, ICON_SMALL, load(SM_CXSMICON, SM_CYSMICON));
}

}  // namespace

HWND CreateFormWindow(const forms::FormDesign& design, const std::string& caption,
                      WNDPROC procedure, void* owner, int& dpi) {
    const bool frameless = design.border == forms::BorderStyle::None;
    const auto finalStyle = CreatedWindowStyle(design);
    // A frameless window starts as a pop-up, since Windows gives any other
    // top-level window a caption at creation.
    const DWORD style = frameless ? WS_POPUP | finalStyle : finalStyle;
    const SIZE size = DesignWindowSize(design, style, dpi);

    const char* windowClass = WindowClass(design.pointer, procedure);
    if (windowClass == nullptr) Raise(ErrorNumber::InvalidPropertyValue);
    HWND window = ::CreateWindowExA(0, windowClass, caption.c_str(), style,
                                    ToPixels(design.left, forms::Unit::Twip, dpi),
                                    ToPixels(design.top, forms::Unit::Twip, dpi), size.cx,
                                    size.cy, nullptr, nullptr, ::GetModuleHandleA(nullptr), owner);
    if (window == nullptr) Raise(ErrorNumber::InvalidPropertyValue);

    // A program aware of each monitor's DPI gets its window at the DPI of
    // the monitor it opens on, which need not be the system's.
    if (const int windowDpi = WindowDpi(window);
        design.unit == forms::Unit::Twip && windowDpi != dpi) {
        dpi = windowDpi;
        const SIZE scaled = DesignWindowSize(design, style, dpi);
        ::SetWindowPos(window, nullptr, 0, 0, scaled.cx, scaled.cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (frameless) {
        // The pop-up bit goes again: the preview only adds WS_CHILD to the
        // style, and a window that keeps WS_POPUP is not a proper child of
        // its pane on every system.
        ::SetWindowLongPtrA(window, GWL_STYLE, finalStyle);
        ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                           SWP_NOACTIVATE);
    }
    if (design.hasIcon) SetProgramIcon(window);
    return window;
}

bool IsFormWindow(HWND window) {
    char name[32];
    const int length = ::GetClassNameA(window, name, sizeof name);
    const std::string_view className(name, length > 0 ? static_cast<size_t>(length) : 0);
    return className == kArrowClass || className == kNoPointerClass;
}

SIZE DesignWindowSize(const forms::FormDesign& design, DWORD style, int dpi) {
    return FrameAround(ToPixels(design.clientWidth, design.unit, dpi),
                       ToPixels(design.clientHeight, design.unit, dpi), style, dpi);
}

void ShowInState(HWND window, forms::WindowState state, bool frameless) {
    switch (state) {
    case forms::WindowState::Maximized:
        if (frameless) {
            CoverPrimaryScreen(window);
        } else {
            ::ShowWindow(window, SW_SHOWMAXIMIZED);
        }
        break;
    case forms::WindowState::Minimized:
        ::ShowWindow(window, SW_SHOWMINIMIZED);
        return;
    case forms::WindowState::Normal:
        ::ShowWindow(window, SW_SHOWNORMAL);
        break;
    }
    ::SetForegroundWindow(window);
    ::SetFocus(window);
}

void CoverPrimaryScreen(HWND window) {
    RECT screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (::GetMonitorInfoA(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
        screen = monitor.rcMonitor;
    }
    ::SetWindowPos(window, HWND_TOPMOST, screen.left, screen.top, screen.right - screen.left,
                   screen.bottom - screen.top, SWP_SHOWWINDOW);
}

void MoveToSuggested(HWND window, const RECT& suggested) {
    ::SetWindowPos(window, nullptr, suggested.left, suggested.top,
                   suggested.right - suggested.left, suggested.bottom - suggested.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace velk::win32
