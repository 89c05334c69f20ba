// The window manager calls that the program makes by name, all in one
// place. Their results go back as the calls return them; only FindWindowA's
// is looked at by the program.
#include <windows.h>

#include "platform/win32/win32_services.h"

namespace velk::win32 {
namespace {

// On 32-bit Windows the pointer-sized call is the 32-bit one.
void StoreWindowLongPtr(HWND window, int index, LONG_PTR value) {
    ::SetWindowLongPtrA(window, index, value);
}

}  // namespace

bool Win32Services::IsWindow(forms::NativeHandle window) {
    return ::IsWindow(ToHwnd(window)) != FALSE;
}

forms::NativeHandle Win32Services::FindWindowA(const char* className, const char* windowName) {
    return FromHwnd(::FindWindowA(className, windowName));
}

int Win32Services::ShowCursor(bool show) { return ::ShowCursor(show ? TRUE : FALSE); }

// A failed call leaves the rectangle as it was.
void Win32Services::GetClientRect(forms::NativeHandle window, forms::NativeRect& rect) {
    RECT client{};
    if (!::GetClientRect(ToHwnd(window), &client)) return;
    rect = {client.left, client.top, client.right, client.bottom};
}

int32_t Win32Services::GetWindowLongA(forms::NativeHandle window, int index) {
    return ::GetWindowLongA(ToHwnd(window), index);
}

void Win32Services::SetWindowLongA(forms::NativeHandle window, int index, int32_t value) {
    ::SetWindowLongA(ToHwnd(window), index, value);
}

#pragma push_macro("SetWindowLongPtrA")
#undef SetWindowLongPtrA
void Win32Services::SetWindowLongPtrA(forms::NativeHandle window, int index, intptr_t value) {
    StoreWindowLongPtr(ToHwnd(window), index, value);
}
#pragma pop_macro("SetWindowLongPtrA")

forms::NativeHandle Win32Services::SetParent(forms::NativeHandle child,
                                             forms::NativeHandle newParent) {
    return FromHwnd(::SetParent(ToHwnd(child), ToHwnd(newParent)));
}

void Win32Services::SetWindowPos(forms::NativeHandle window, forms::NativeHandle insertAfter,
                                 int x, int y, int width, int height, uint32_t flags) {
    ::SetWindowPos(ToHwnd(window), ToHwnd(insertAfter), x, y, width, height, flags);
}

}  // namespace velk::win32
