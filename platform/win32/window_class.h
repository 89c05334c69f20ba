// The program's window classes: registered once each, on first use, all
// with double clicks and without a background brush (their paint routines
// cover every pixel).
#pragma once

#include <windows.h>

namespace velk::win32 {

// Registers the class into `atom` unless that is done; returns the atom.
inline ATOM RegisterWindowClassOnce(ATOM& atom, const char* name, WNDPROC procedure,
                                    HCURSOR cursor) {
    if (atom != 0) return atom;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.hCursor = cursor;
    windowClass.lpszClassName = name;
    atom = ::RegisterClassExA(&windowClass);
    return atom;
}

}  // namespace velk::win32
