#include <windows.h>

#include "platform/win32/monitor_covers.h"

#include <cstddef>
#include <utility>

#include "platform/win32/rect_conversion.h"
#include "platform/win32/window_class.h"

namespace velk::win32 {
namespace {

// Double clicks reach the cover window as they would on itself; no cursor,
// since the saver hides the pointer.
const char* CoverClass(WNDPROC procedure) {
    return RegisterWindowClassOnce("VelkMonitorCover", procedure, nullptr);
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (::GetMonitorInfoA(monitor, &info)) {
        reinterpret_cast<std::vector<forms::Monitor>*>(list)->push_back(
            {FromRECT(info.rcMonitor), (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
    return TRUE;
}

bool IsPointerMessage(UINT message) {
    // Buttons and moves carry client coordinates; the wheel's are the
    // screen's, and the cover window takes no wheel anyway.
    return (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) ||
           (message >= WM_XBUTTONDOWN && message <= WM_XBUTTONDBLCLK);
}

bool IsKeyMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_CHAR;
}

void Place(HWND window, const forms::Rect& area) {
    ::SetWindowPos(window, HWND_TOPMOST, area.left, area.top, area.Width(), area.Height(),
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

}  // namespace

std::vector<forms::Monitor> CurrentMonitors() {
    std::vector<forms::Monitor> monitors;
    ::EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

MonitorCovers::MonitorCovers(HWND cover, COLORREF color) : cover_(cover), color_(color) {
    Follow();
}

MonitorCovers::~MonitorCovers() {
    // Their last messages must not reach an object that is going away.
    for (Cover& c : covers_) LetGoOfWindow(c.window.get());
}

void MonitorCovers::Follow() {
    std::vector<forms::Rect> open;
    for (const Cover& c : covers_) open.push_back(c.area);
    const forms::CoverPlan plan =
        forms::PlanCovers(open, forms::OtherMonitorAreas(CurrentMonitors()));
    for (const forms::CoverPlan::Move& move : plan.moves) {
        covers_[move.window].area = move.area;
        Place(covers_[move.window].window.get(), move.area);
        ::InvalidateRect(covers_[move.window].window.get(), nullptr, FALSE);
    }
    // Backwards, so that the indices still to come stay valid.
    for (auto it = plan.closes.rbegin(); it != plan.closes.rend(); ++it) {
        Cover& c = covers_[*it];
        LetGoOfWindow(c.window.get());
        covers_.erase(covers_.begin() + static_cast<std::ptrdiff_t>(*it));
    }
    for (const forms::Rect& area : plan.opens) {
        if (UniqueHwnd window = Open(area)) covers_.push_back({std::move(window), area});
    }
}

void MonitorCovers::SetColor(COLORREF color) {
    color_ = color;
    for (const Cover& c : covers_) ::InvalidateRect(c.window.get(), nullptr, FALSE);
}

// A monitor that cannot be covered (its class or its window refused) is
// left as it is: the saver runs on the others.
UniqueHwnd MonitorCovers::Open(const forms::Rect& area) {
    const char* coverClass = CoverClass(&WindowProc);
    if (coverClass == nullptr) return UniqueHwnd();
    UniqueHwnd window(::CreateWindowExA(
        WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, coverClass, "", WS_POPUP,
        area.left, area.top, area.Width(), area.Height(), nullptr, nullptr,
        ::GetModuleHandleA(nullptr), this));
    if (window) Place(window.get(), area);
    return window;
}

LRESULT CALLBACK MonitorCovers::WindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    auto* self = WindowOwner<MonitorCovers>(window, message, lParam);
    if (self == nullptr) return ::DefWindowProcA(window, message, wParam, lParam);
    // The cover window's handler may end the saver and take these windows
    // and this object with it: nothing of either is touched after it.
    if (IsPointerMessage(message)) {
        POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ::MapWindowPoints(window, self->cover_, &at, 1);
        return ::SendMessageA(self->cover_, message, wParam,
                              MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
    }
    if (IsKeyMessage(message)) return ::SendMessageA(self->cover_, message, wParam, lParam);
    switch (message) {
    case WM_MOUSEACTIVATE:
        // The keyboard stays with the cover window.
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC target = ::BeginPaint(window, &paint);
        if (target != nullptr) {
            ::SetBkColor(target, self->color_);
            ::ExtTextOutA(target, 0, 0, ETO_OPAQUE, &paint.rcPaint, nullptr, 0, nullptr);
        }
        ::EndPaint(window, &paint);
        return 0;
    }
    default:
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace velk::win32
