#include "platform/win32/native_controls.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/win32/native_controls_impl.h"
#include "platform/controls_layout.h"

namespace velk::win32 {

using forms::ControlKind;

// The controls may outlive their window (the parent destroys its children
// first) or not; a window that is gone already is only forgotten.
NativeControls::Impl::~Impl() {
    if (toolTip && !::IsWindow(toolTip.get())) toolTip.release();
    for (Child& child : children) {
        if (child.window && !::IsWindow(child.window.get())) child.window.release();
    }
    // Later controls first, as a dialog tears down.
    while (!children.empty()) children.pop_back();
}

NativeControls::Impl::Child* NativeControls::Impl::Find(HWND handle) {
    if (handle == nullptr) return nullptr;
    for (Child& child : children) {
        if (child.window.get() == handle) return &child;
    }
    return nullptr;
}

NativeControls::Impl::Child* NativeControls::Impl::Find(const forms::Control& control) {
    for (Child& child : children) {
        if (child.control == &control) return &child;
    }
    return nullptr;
}

NativeControls::Impl::Child* NativeControls::Impl::FindById(int id) {
    for (Child& child : children) {
        if (child.id == id) return &child;
    }
    return nullptr;
}

void NativeControls::Impl::UpdateBackBrush(Child& child) {
    auto* box = dynamic_cast<forms::TextBox*>(child.control);
    if (box == nullptr || !box->HasBackColor()) {
        child.backBrush.reset();
        return;
    }
    child.backBrush.reset(::CreateSolidBrush(ToColorRef(box->BackColor())));
}

std::optional<LRESULT> NativeControls::Impl::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    Child* child = lParam != 0 ? Find(reinterpret_cast<HWND>(lParam)) : FindById(id);
    if (child == nullptr) {
        // The dialog keyboard interface sends IDOK or IDCANCEL when no
        // button answers Enter or Escape. The design has no cancel button,
        // so Escape must do nothing.
        if (lParam == 0 && (id == IDOK || id == IDCANCEL)) return 0;
        return std::nullopt;
    }
    const ControlKind kind = child->control->Kind();
    if (code == EN_SETFOCUS) ShowAsDefault(DefaultButton());
    if (code != BN_CLICKED) return 0;
    if (kind != ControlKind::CommandButton && kind != ControlKind::OptionButton) return 0;
    ShowAsDefault(kind == ControlKind::CommandButton ? child->window.get() : DefaultButton());
    // The handler may unload the form, which destroys these controls.
    forms::Form& owner = form;
    owner.RaiseControlClick(*child->control);
    return 0;
}

bool NativeControls::Needed(const forms::FormDesign& design) {
    return std::any_of(design.controls.begin(), design.controls.end(),
                       [](const forms::ControlDesign& control) {
                           return HasNativeWindow(control.kind);
                       });
}

NativeControls::NativeControls(forms::Form& form, HWND window, int dpi)
    : impl_(std::make_unique<Impl>(form, window, dpi)) {}

NativeControls::~NativeControls() = default;

void NativeControls::ChangeDpi(int dpi) { impl_->MoveChildren(dpi); }

std::optional<LRESULT> NativeControls::HandleParentMessage(UINT message, WPARAM wParam,
                                                           LPARAM lParam) {
    Impl& impl = *impl_;
    switch (message) {
    case WM_COMMAND:
        return impl.OnCommand(wParam, lParam);

    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {  // a read-only or disabled edit asks for the latter
        Impl::Child* child = impl.Find(reinterpret_cast<HWND>(lParam));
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
        return impl.OnNavigation(message, wParam, lParam);

    default:
        return std::nullopt;
    }
}

std::string NativeControls::ReadText(const forms::Control& control) {
    Impl::Child* child = impl_->Find(control);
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
    Impl::Child* child = impl_->Find(control);
    if (child == nullptr || !child->window) return;
    const std::string copy(text);
    ::SetWindowTextA(child->window.get(), copy.c_str());
}

void NativeControls::BackColorChanged(const forms::Control& control) {
    Impl::Child* child = impl_->Find(control);
    if (child == nullptr || !child->window) return;
    impl_->UpdateBackBrush(*child);
    ::InvalidateRect(child->window.get(), nullptr, TRUE);
}

// A change made by the program: the check mark follows without a click
// event.
void NativeControls::SelectedChanged(const forms::Control& control) {
    Impl::Child* child = impl_->Find(control);
    auto* option = dynamic_cast<const forms::OptionButton*>(&control);
    if (child == nullptr || !child->window || option == nullptr) return;
    ::SendMessageA(child->window.get(), BM_SETCHECK, option->Value() ? BST_CHECKED : BST_UNCHECKED,
                   0);
    impl_->UpdateTabStops(control);
}

}  // namespace velk::win32
