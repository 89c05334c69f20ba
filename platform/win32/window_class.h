// The program's window classes: registered once each, on first use, all
// with double clicks and without a background brush (their paint routines
// cover every pixel). The system keeps the registration, so nothing here
// holds state. And how a window procedure finds the object its window
// was created for.
#pragma once

#include <windows.h>

namespace velk::win32 {

// Registers the class `name` unless it is registered; returns `name`, or
// null when the system refuses the registration (no window of the class
// can then be created, and the caller decides what that means).
inline const char* RegisterWindowClassOnce(const char* name, WNDPROC procedure,
                                           HCURSOR cursor) {
    const HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    if (::GetClassInfoExA(instance, name, &windowClass)) return name;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = cursor;
    windowClass.lpszClassName = name;
    return ::RegisterClassExA(&windowClass) != 0 ? name : nullptr;
}

// The owner of a window (see WindowOwner), outside its window procedure.
template <class Owner>
Owner* StoredWindowOwner(HWND window) {
    return reinterpret_cast<Owner*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
}

// The object that a window of the program was created for (the last
// argument of CreateWindowExA), kept in the window's user data from
// WM_NCCREATE on. Every window procedure of the program starts with this:
// null before WM_NCCREATE and once the object has let go of the window
// (LetGoOfWindow), when the procedure leaves the message to the system.
template <class Owner>
Owner* WindowOwner(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    return StoredWindowOwner<Owner>(window);
}

// The object goes, or the window does: no later message reaches the object.
inline void LetGoOfWindow(HWND window) { ::SetWindowLongPtrA(window, GWLP_USERDATA, 0); }

}  // namespace velk::win32
