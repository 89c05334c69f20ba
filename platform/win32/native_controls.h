// The native child controls of a form (frames, labels, text boxes, command
// buttons, option buttons, up-down arrows) and the dialog behaviour around
// them: keyboard navigation, default button, access keys, tooltips, colours.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/color.h"
#include "platform/form.h"

namespace velk::win32 {

class NativeControls {
public:
    // True when the design has any control with a window of its own.
    static bool Needed(const forms::FormDesign& design);

    // Creates one child window per native control of the form's design, in
    // tab order, converted from the form's unit to pixels at `dpi`.
    NativeControls(forms::Form& form, HWND window, int dpi);
    ~NativeControls();
    NativeControls(const NativeControls&) = delete;
    NativeControls& operator=(const NativeControls&) = delete;

    // Lays the controls out again at `dpi`, in the dialog font scaled to it.
    void ChangeDpi(int dpi);

    // Keyboard navigation (Tab, Enter, Escape, Alt+key) for a message bound
    // for the window or one of its controls; true when it was handled.
    bool PreTranslateMessage(MSG& message);

    // A message of the parent window that concerns the controls
    // (WM_COMMAND, WM_CTLCOLOREDIT/STATIC, DM_GETDEFID, WM_NEXTDLGCTL, and
    // WM_ACTIVATE and WM_SETFOCUS, which keep the focus on a control): the
    // result when handled, nothing when the window procedure should go on.
    // A click may run a handler that unloads the form and destroys the
    // window; nothing of this object is touched after the handler returns.
    std::optional<LRESULT> HandleParentMessage(UINT message, WPARAM wParam, LPARAM lParam);

    std::string ReadText(const forms::Control& control);
    void WriteText(const forms::Control& control, std::string_view text);
    void BackColorChanged(const forms::Control& control);
    void SelectedChanged(const forms::Control& control);

    // The system colour chooser, owned by the form's window.
    bool ChooseColor(Color& color);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velk::win32
