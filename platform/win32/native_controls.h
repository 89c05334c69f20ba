// The native child controls of a form (frames, labels, text boxes, command
// buttons, option buttons, up-down arrows) and the dialog behaviour around
// them. Two parts, each owning its state: the control windows and the
// keyboard navigation; this class is the form's control peer, and routes
// the form's changes and the window's messages to them.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/color.h"
#include "platform/control_peer.h"
#include "platform/form.h"
#include "platform/win32/control_windows.h"
#include "platform/win32/dialog_libraries.h"
#include "platform/win32/keyboard_navigation.h"

namespace velk::win32 {

class NativeControls final : public forms::ControlPeer {
public:
    // True when the design has any control with a window of its own.
    static bool Needed(const forms::FormDesign& design);

    // Creates one child window per native control of the form's design, in
    // tab order, converted from the form's unit to pixels at `dpi`. The
    // libraries come from the services object, which outlives every form.
    NativeControls(forms::Form& form, HWND window, int dpi, DialogLibraries& libraries);
    NativeControls(const NativeControls&) = delete;
    NativeControls& operator=(const NativeControls&) = delete;

    // Lays the controls out again at `dpi`, in the dialog font scaled to it.
    void ChangeDpi(int dpi) { windows_.MoveTo(dpi); }

    // Keyboard navigation (Tab, Enter, Escape, Alt+key) for a message bound
    // for the window or one of its controls; true when it was handled.
    bool PreTranslateMessage(MSG& message) { return keyboard_.PreTranslate(message); }

    // A message of the parent window that concerns the controls
    // (WM_COMMAND, WM_CTLCOLOREDIT/STATIC, DM_GETDEFID, WM_NEXTDLGCTL, and
    // WM_ACTIVATE and WM_SETFOCUS, which keep the focus on a control): the
    // result when handled, nothing when the window procedure should go on.
    // A click may run a handler that unloads the form and destroys the
    // window; nothing of this object is touched after the handler returns.
    std::optional<LRESULT> HandleParentMessage(UINT message, WPARAM wParam, LPARAM lParam);

    std::string ReadText(const forms::Control& control) override;
    void WriteText(const forms::Control& control, std::string_view text) override;
    void BackColorChanged(const forms::Control& control) override;
    void SelectedChanged(const forms::Control& control) override;
    void EnabledChanged(const forms::Control& control) override;

private:
    std::optional<LRESULT> OnCommand(WPARAM wParam, LPARAM lParam);

    ControlWindows windows_;
    KeyboardNavigation keyboard_;  // over the windows above
};

}  // namespace velk::win32
