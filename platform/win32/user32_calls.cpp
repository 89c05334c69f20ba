// The user32 calls that the program makes by name, all in one place:
// IsWindow, FindWindowA, ShowCursor, GetClientRect, GetWindowLongA,
// SetWindowLongA, SetParent, SetWindowLongPtrA and SetWindowPos.
#include <windows.h>

#include "platform/win32/user32_calls.h"

#include <string>

#include "platform/win32/rect_conversion.h"
#include "platform/win32/win32_services.h"

namespace velk::win32 {

bool Win32WindowManager::WindowExists(forms::NativeHandle window) {
    return ::IsWindow(ToHwnd(window)) != FALSE;
}

forms::NativeHandle Win32WindowManager::FindTopLevelWindow(std::string_view title) {
    return FromHwnd(::FindWindowA(nullptr, std::string(title).c_str()));
}

int Win32WindowManager::ShowPointer(bool show) { return ::ShowCursor(show ? TRUE : FALSE); }

// A failed call leaves the rectangle at 0, as it was before.
forms::Rect Win32WindowManager::ClientArea(forms::NativeHandle window) {
    RECT client{};
    if (!::GetClientRect(ToHwnd(window), &client)) return {};
    return FromRECT(client);
}

// Every bit the style has stays: only WS_CHILD is added.
void Win32WindowManager::AddChildStyle(forms::NativeHandle window) {
    const LONG style = ::GetWindowLongA(ToHwnd(window), GWL_STYLE);
    ::SetWindowLongA(ToHwnd(window), GWL_STYLE, style | WS_CHILD);
}

void Win32WindowManager::SetParentWindow(forms::NativeHandle child, forms::NativeHandle parent) {
    ::SetParent(ToHwnd(child), ToHwnd(parent));
}

// A handle is pointer-sized; on 32-bit Windows <windows.h> makes this call
// SetWindowLongA, the very call with GWL_HWNDPARENT.
void Win32WindowManager::SetOwnerWindow(forms::NativeHandle window, forms::NativeHandle owner) {
    ::SetWindowLongPtrA(ToHwnd(window), GWLP_HWNDPARENT, owner);
}

void Win32WindowManager::PlaceAndShow(forms::NativeHandle window, const forms::Rect& area) {
    ::SetWindowPos(ToHwnd(window), nullptr, area.left, area.top, area.Width(), area.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

}  // namespace velk::win32
