// A form's system window apart from its messages: its class, its size and
// place for the design at a DPI, its icon, and how it shows in each window
// state. Win32Window keeps the window procedure and the routing of the
// messages to the form; everything here acts on a window it is given.
//
//   CreateFormWindow(design, caption, procedure, owner, dpi)
//                            a top-level window of the design's class, style
//                            and size, with the program's icon when the
//                            design has one; `owner` reaches the procedure
//                            with WM_NCCREATE. `dpi` comes in as the screen's
//                            and leaves as that of the monitor the window
//                            opened on. A class or window the system refuses
//                            raises error 380: a form cannot run without it.
//   IsFormWindow(window)     whether the window is of a form's class
//   DesignWindowSize(design, style, dpi)
//                            the outer size around the design's client area
//   ShowInState(window, state, frameless)
//                            shows the window maximised, minimised or
//                            normal, and in front unless minimised
//   CoverPrimaryScreen(window)
//                            the whole primary screen, task bar included,
//                            above every window that is not topmost itself
//   MoveToSuggested(window, rect)
//                            the place and size the system suggested for a
//                            new DPI, without activating or reordering
#pragma once

#include <windows.h>

#include <string>

#include "platform/form.h"

namespace velk::win32 {

HWND CreateFormWindow(const forms::FormDesign& design, const std::string& caption,
                      WNDPROC procedure, void* owner, int& dpi);
bool IsFormWindow(HWND window);
SIZE DesignWindowSize(const forms::FormDesign& design, DWORD style, int dpi);
void ShowInState(HWND window, forms::WindowState state, bool frameless);
void CoverPrimaryScreen(HWND window);
void MoveToSuggested(HWND window, const RECT& suggested);

}  // namespace velk::win32
