#include "platform/win32/native_controls.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/controls_layout.h"

namespace velk::win32 {

using forms::ControlKind;

std::optional<LRESULT> NativeControls::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    ControlWindows::Child* child =
        lParam != 0 ? windows_.Find(reinterpret_cast<HWND>(lParam)) : windows_.FindById(id);
    if (child == nullptr) {
        // The dialog keyboard interface sends IDOK or IDCANCEL when no
        // button answers Enter or Escape. The design has no cancel button,
        // so Escape must do nothing.
        if (lParam == 0 && (id == IDOK || id == IDCANCEL)) return 0;
        return std::nullopt;
    }
    const ControlKind kind = child->control->Kind();
    if (code == EN_SETFOCUS) keyboard_.ShowAsDefault(windows_.DefaultButton());
    if (code != BN_CLICKED) return 0;
    if (kind != ControlKind::CommandButton && kind != ControlKind::OptionButton) return 0;
    keyboard_.ShowAsDefault(kind == ControlKind::CommandButton ? child->window.get()
                                                                : windows_.DefaultButton());
    // The handler may unload the form, which destroys these controls.
    forms::Form& owner = windows_.Owner();
    owner.RaiseControlClick(*child->control);
    return 0;
}

bool NativeControls::Needed(const forms::FormDesign& design) {
    return forms::HasNativeControls(design);
}

NativeControls::NativeControls(forms::Form& form, HWND window, int dpi,
                               DialogLibraries& libraries)
    : windows_(form, window, dpi, libraries),
      keyboard_(windows_) {}

std::optional<LRESULT> NativeControls::HandleParentMessage(UINT message, WPARAM wParam,
                                                           LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        return OnCommand(wParam, lParam);

    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {  // a read-only or disabled edit asks for the latter
        ControlWindows::Child* child = windows_.Find(reinterpret_cast<HWND>(lParam));
        if (child == nullptr || !child->backBrush) return std::nullopt;
        auto& box = static_cast<forms::TextBox&>(*child->control);
        HDC dc = reinterpret_cast<HDC>(wParam);
        ::SetBkColor(dc, ToColorRef(box.BackColor()));
        ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<LRESULT>(child->backBrush.get());
    }

    case DM_GETDEFID:
    case WM_NEXTDLGCTL:
    case WM_ACTIVATE:
    case WM_SETFOCUS:
        return keyboard_.OnMessage(message, wParam, lParam);

    default:
        return std::nullopt;
    }
}

std::string NativeControls::ReadText(const forms::Control& control) {
    ControlWindows::Child* child = windows_.Find(control);
    if (child == nullptr || !child->window) {
        auto* box = dynamic_cast<const forms::TextBox*>(&control);
        return box != nullptr ? box->StoredText() : std::string();
    }
    HWND handle = child->window.get();
    const int length = ::GetWindowTextLengthA(handle);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = ::GetWindowTextA(handle, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

void NativeControls::WriteText(const forms::Control& control, std::string_view text) {
    ControlWindows::Child* child = windows_.Find(control);
    if (child == nullptr || !child->window) return;
    const std::string copy(text);
    ::SetWindowTextA(child->window.get(), copy.c_str());
}

void NativeControls::BackColorChanged(const forms::Control& control) {
    ControlWindows::Child* child = windows_.Find(control);
    if (child == nullptr || !child->window) return;
    windows_.UpdateBackBrush(*child);
    ::InvalidateRect(child->window.get(), nullptr, TRUE);
}

// A change made by the program: the check mark follows without a click
// event.
void NativeControls::SelectedChanged(const forms::Control& control) {
    ControlWindows::Child* child = windows_.Find(control);
    auto* option = dynamic_cast<const forms::OptionButton*>(&control);
    if (child == nullptr || !child->window || option == nullptr) return;
    ::SendMessageA(child->window.get(), BM_SETCHECK, option->Value() ? BST_CHECKED : BST_UNCHECKED,
                   0);
    keyboard_.UpdateTabStops(control);
}

// A disabled window takes no input, and the dialog keyboard interface passes
// over it for Tab, the arrows and access keys. A control that loses the
// focus this way hands it on to the next one in tab order.
void NativeControls::EnabledChanged(const forms::Control& control) {
    ControlWindows::Child* child = windows_.Find(control);
    if (child == nullptr || !child->window) return;
    HWND handle = child->window.get();
    const bool hadFocus = ::GetFocus() == handle;
    ::EnableWindow(handle, control.Enabled() ? TRUE : FALSE);
    if (control.Kind() == ControlKind::OptionButton) keyboard_.UpdateTabStops(control);
    if (hadFocus && !control.Enabled()) {
        HWND next = ::GetNextDlgTabItem(windows_.Parent(), handle, FALSE);
        ::SendMessageA(windows_.Parent(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
    }
}

}  // namespace velk::win32
