// The user32 calls that the program's window-manager steps stand for, all
// in one place: IsWindow, GetClientRect, GetWindowLongA, SetWindowLongA,
// SetParent, SetWindowLongPtrA, SetWindowPos, FindWindowA and ShowCursor.
// None is checked but FindWindowA, whose result alone means anything to
// the program.
#include <windows.h>

#include "platform/win32/user32_calls.h"

#include <string>

#include "platform/win32/rect_conversion.h"
#include "platform/win32/win32_services.h"

namespace velk::win32 {

// A failed GetClientRect leaves the rectangle at 0, as it was before.
std::optional<forms::Rect> Win32WindowManager::PreviewPane(forms::NativeHandle host) {
    if (::IsWindow(ToHwnd(host)) == FALSE) return std::nullopt;
    RECT client{};
    if (!::GetClientRect(ToHwnd(host), &client)) return forms::Rect{};
    return FromRECT(client);
}

// The window becomes a child (every style it has stays: only WS_CHILD is
// added), the pane its parent and also its owner, and then it is placed
// and shown without being activated or moved in the stacking order. A
// handle is pointer-sized; on 32-bit Windows <windows.h> makes the owner's
// call SetWindowLongA, the very call with GWL_HWNDPARENT.
void Win32WindowManager::EmbedInPane(forms::NativeHandle window, forms::NativeHandle host,
                                     const forms::Rect& area) {
    const HWND child = ToHwnd(window);
    const LONG style = ::GetWindowLongA(child, GWL_STYLE);
    ::SetWindowLongA(child, GWL_STYLE, style | WS_CHILD);
    ::SetParent(child, ToHwnd(host));
    ::SetWindowLongPtrA(child, GWLP_HWNDPARENT, host);
    ::SetWindowPos(child, nullptr, area.left, area.top, area.Width(), area.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

bool Win32WindowManager::SaverRunning(std::string_view caption) {
    return ::FindWindowA(nullptr, std::string(caption).c_str()) != nullptr;
}

// The system keeps a display count per thread; the program's one hide and
// one show move it down and back up.
void Win32WindowManager::HidePointer(bool hidden) { ::ShowCursor(hidden ? FALSE : TRUE); }

}  // namespace velk::win32
