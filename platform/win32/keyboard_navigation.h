// Keyboard navigation in a form with native controls: Tab, the arrow keys
// and Alt+key through the system's dialog keyboard interface; Enter and
// Escape, the default button's border, the tab stops of option groups, and
// the focus when the window is activated, decided here, since the window
// is no dialog.
#pragma once

#include <windows.h>

#include <optional>

#include "platform/controls.h"
#include "platform/win32/control_windows.h"

namespace velk::win32 {

class KeyboardNavigation {
public:
    // Sets the option groups' tab stops for the controls as created.
    explicit KeyboardNavigation(ControlWindows& controls);

    // Tab, Enter, Escape, Alt+key for a message bound for the window or one
    // of its controls; true when it was handled. A key may click a button
    // whose handler unloads the form: nothing of this object is touched
    // after that.
    bool PreTranslate(MSG& message);
    // The window messages of the dialog keyboard interface (DM_GETDEFID,
    // WM_NEXTDLGCTL) and of activation (WM_ACTIVATE, WM_SETFOCUS).
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Tab enters a group of options at its selected one.
    void UpdateTabStops(const forms::Control& option);
    // The heavy border marks what Enter presses: `button`, or nothing.
    void ShowAsDefault(HWND button);

private:
    void FocusControl(HWND control);
    bool PressForEnter();

    ControlWindows& controls_;
    HWND lastFocus_ = nullptr;  // the control to give the focus back to
};

}  // namespace velk::win32
