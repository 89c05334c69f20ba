// Windows test support: finding the windows of a program under test and
// reading what they look like from outside its process.
//
//   WaitUntil(condition, ms)        polls every 20 ms; true once it holds
//   VisibleWindowsOf(processId)     visible top-level windows, Z order
//   WaitForVisibleWindow(pid, ms)   the first visible top-level window of
//                                   the process, or nullptr after `ms`
//   WaitForCaption(caption, ms)     a visible top-level window with exactly
//                                   that caption (FindWindowA), or nullptr
//   MessageBoxOf(processId)         a visible dialog-class (#32770) window
//                                   of the process: a message box or the
//                                   error report; nullptr when there is none
//   ChildWindows(parent, className) all descendants of that class, the name
//                                   compared ignoring case (any class when
//                                   className is empty), Z order
//   Caption(window), ClassName(window), Style(window), ScreenRect(window)
//   ButtonCaptioned(parent, caption)
//                                   the button child with exactly that
//                                   caption, or nullptr
//   TestProgramDirectory()          Windows path of the folder this test
//                                   program lies in
//   SendAndWait(window, message, wParam, lParam, result, ms)
//                                   sends a message to a window of another
//                                   process and waits for its answer (into
//                                   `result`, if given) up to `ms`; false when
//                                   none came in that time or the window is
//                                   gone
//   ControlText(control), SetControlText(control, text)
//                                   the text of another process's control
//                                   (WM_GETTEXT / WM_SETTEXT, bounded)
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/wine/support/builds.h"

namespace velk::wine {

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs, DWORD stepMs = 20);

std::vector<HWND> VisibleWindowsOf(DWORD processId);
// By default they wait as long as a start of the saver under test may take
// (10 s, more for the emulated i686 build: builds.h).
HWND WaitForVisibleWindow(DWORD processId, DWORD timeoutMs = EmulationAllowanceMs(10000));
HWND WaitForCaption(const std::string& caption, DWORD timeoutMs = EmulationAllowanceMs(10000));
HWND MessageBoxOf(DWORD processId);
std::vector<HWND> ChildWindows(HWND parent, const std::string& className = {});

HWND ButtonCaptioned(HWND parent, const std::string& caption);
std::string TestProgramDirectory();

std::string Caption(HWND window);
std::string ClassName(HWND window);
LONG Style(HWND window);
RECT ScreenRect(HWND window);
// By default it waits as long as a start of the saver under test may take
// between showing a window and answering it.
bool SendAndWait(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                 DWORD_PTR* result = nullptr, DWORD timeoutMs = EmulationAllowanceMs(5000));
std::string ControlText(HWND control);
bool SetControlText(HWND control, const std::string& text);

}  // namespace velk::wine
