// The program's window classes: registered once each, on first use, all
// with double clicks and without a background brush (their paint routines
// cover every pixel). The system keeps the registration, so nothing here
// holds state.
#pragma once

#include <windows.h>

namespace velk::win32 {

// Registers the class `name` unless it is registered; returns `name`.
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
    ::RegisterClassExA(&windowClass);
    return name;
}

}  // namespace velk::win32
