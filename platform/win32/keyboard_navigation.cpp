#include <windows.h>

#include "platform/win32/keyboard_navigation.h"

#include <vector>

namespace velk::win32 {
namespace {

using forms::ControlKind;

void SetStyleBit(HWND window, LONG_PTR bit, bool on) {
    const LONG_PTR style = ::GetWindowLongPtrA(window, GWL_STYLE);
    const LONG_PTR wanted = on ? (style | bit) : (style & ~bit);
    if (wanted != style) ::SetWindowLongPtrA(window, GWL_STYLE, wanted);
}

}  // namespace

KeyboardNavigation::KeyboardNavigation(ControlWindows& controls) : controls_(controls) {
    for (ControlWindows::Child& child : controls_.Children()) {
        if (child.control->Kind() == ControlKind::OptionButton) UpdateTabStops(*child.control);
    }
}

// Tab enters a group of options at its selected one; with none selected,
// at its first. The keyboard passes over a disabled option, so a group
// whose selected option is disabled is entered at its first enabled one.
void KeyboardNavigation::UpdateTabStops(const forms::Control& option) {
    std::vector<HWND> group;
    HWND selected = nullptr;
    HWND firstEnabled = nullptr;
    for (ControlWindows::Child& child : controls_.Children()) {
        if (child.control->Kind() != ControlKind::OptionButton || !child.window) continue;
        if (!forms::SameContainer(child.control->Design(), option.Design())) continue;
        HWND button = child.window.get();
        group.push_back(button);
        const bool enabled = ::IsWindowEnabled(button) != FALSE;
        if (firstEnabled == nullptr && enabled) firstEnabled = button;
        if (selected == nullptr && enabled &&
            ::SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED) {
            selected = button;
        }
    }
    if (group.empty()) return;
    if (selected == nullptr) selected = firstEnabled != nullptr ? firstEnabled : group.front();
    for (HWND button : group) SetStyleBit(button, WS_TABSTOP, button == selected);
}

// The default button's heavy border marks what Enter presses: the command
// button with the focus, or else the default button.
void KeyboardNavigation::ShowAsDefault(HWND button) {
    for (ControlWindows::Child& child : controls_.Children()) {
        if (child.control->Kind() != ControlKind::CommandButton || !child.window) continue;
        HWND handle = child.window.get();
        const bool isDefault = (::GetWindowLongPtrA(handle, GWL_STYLE) & BS_TYPEMASK) ==
                               BS_DEFPUSHBUTTON;
        if (isDefault != (handle == button)) {
            ::SendMessageA(handle, BM_SETSTYLE,
                           handle == button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
        }
    }
}

void KeyboardNavigation::FocusControl(HWND control) {
    if (control == nullptr) return;
    ::SetFocus(control);
    const LRESULT code = ::SendMessageA(control, WM_GETDLGCODE, 0, 0);
    if (code & DLGC_HASSETSEL) ::SendMessageA(control, EM_SETSEL, 0, -1);
    ControlWindows::Child* child = controls_.Find(control);
    const bool isButton = child != nullptr && child->control->Kind() == ControlKind::CommandButton;
    ShowAsDefault(isButton ? control : controls_.DefaultButton());
}

// Enter presses the command button that has the focus, or else the default
// button. The click may unload the form and destroy these controls: nothing
// of them is touched after it.
bool KeyboardNavigation::PressForEnter() {
    HWND focus = ::GetFocus();
    if (focus != nullptr && (::SendMessageA(focus, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS)) {
        return false;  // a control that takes Enter itself
    }
    ControlWindows::Child* child = controls_.Find(focus);
    HWND button = child != nullptr && child->control->Kind() == ControlKind::CommandButton
                      ? focus
                      : controls_.DefaultButton();
    if (button == nullptr || !::IsWindowEnabled(button)) return false;
    ::SendMessageA(controls_.Parent(), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(button), BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
    return true;
}

std::optional<LRESULT> KeyboardNavigation::OnMessage(UINT message, WPARAM wParam,
                                                     LPARAM lParam) {
    HWND window = controls_.Parent();
    switch (message) {
    case DM_GETDEFID:
        // The dialog keyboard interface asks the window for its default
        // button, as it would ask a dialog.
        if (HWND button = controls_.DefaultButton()) {
            return MAKELRESULT(::GetDlgCtrlID(button), DC_HASDEFID);
        }
        return std::nullopt;

    case WM_NEXTDLGCTL: {
        HWND target = lParam != 0 ? reinterpret_cast<HWND>(wParam)
                                  : ::GetNextDlgTabItem(window, ::GetFocus(), wParam != 0);
        FocusControl(target);
        return 0;
    }

    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = ::GetFocus();
            if (controls_.Find(focus) != nullptr) lastFocus_ = focus;
        }
        return std::nullopt;

    case WM_SETFOCUS: {
        // The window itself takes the focus when it is activated: it goes on
        // to the control that had it last, or to the first in tab order.
        HWND target = lastFocus_;
        if (target == nullptr || !::IsWindow(target) || !::IsWindowVisible(target) ||
            !::IsWindowEnabled(target)) {
            target = ::GetNextDlgTabItem(window, nullptr, FALSE);
        }
        FocusControl(target);
        return 0;
    }
    default:
        return std::nullopt;
    }
}

// Tab, the arrow keys and Alt+key go to the system's dialog keyboard
// interface. Enter and Escape are decided here: the window is no dialog,
// and the design wants Enter to press the focused command button or the
// default button, and Escape to press nothing.
bool KeyboardNavigation::PreTranslate(MSG& message) {
    HWND window = controls_.Parent();
    if (message.hwnd != window && !::IsChild(window, message.hwnd)) return false;
    if (message.message == WM_KEYDOWN) {
        if (message.wParam == VK_ESCAPE) return true;
        if (message.wParam == VK_RETURN && PressForEnter()) return true;
        // The arrows step their number on Up and Down, but do not claim the
        // keys from the keyboard interface, which would move the focus.
        const ControlWindows::Child* focused = controls_.Find(message.hwnd);
        const bool upOrDown = message.wParam == VK_UP || message.wParam == VK_DOWN;
        if (upOrDown && focused && focused->control->Kind() == ControlKind::UpDown) return false;
    }
    // The keyboard interface may click a button whose handler unloads the
    // form: nothing of this object is touched after the call.
    return ::IsDialogMessageA(window, &message) != FALSE;
}

}  // namespace velk::win32
