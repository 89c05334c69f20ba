#include "platform/win32/native_controls.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/controls.h"
#include "platform/win32/handles.h"
#include "platform/win32/native_controls_layout.h"
#include "platform/win32/system_library.h"
#include "platform/win32/units.h"

namespace velk::win32 {
namespace {

// The common controls stay loaded from the first dialog to the end of the
// run: their window classes must outlive every control made from them.
const SystemLibrary& CommonControls() {
    static const SystemLibrary library("comctl32.dll");
    return library;
}

using forms::ControlKind;

// Child ids start well above IDOK..IDHELP, so that a command which the
// dialog keyboard interface makes up (IDCANCEL for Escape) names no control.
constexpr int kFirstControlId = 1000;

// The most text a single-line edit control takes: a text box has no limit
// of its own.
constexpr WPARAM kUnlimitedText = 0x7FFFFFFE;

COLORREF ToColorRef(Color color) { return static_cast<COLORREF>(color) & 0x00FFFFFF; }

// The font the system uses for message boxes and dialogs, at `dpi`.
UniqueFont CreateDialogFont(int dpi) {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
        // Systems before Vista refuse the size that counts the padded border.
        metrics.cbSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
        if (!::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
            return UniqueFont();
        }
    }
    // The system gives the font for its own DPI; a window on a monitor of
    // another DPI scales it.
    LOGFONTA font = metrics.lfMessageFont;
    font.lfHeight = ::MulDiv(font.lfHeight, dpi, ScreenDpi());
    return UniqueFont(::CreateFontIndirectA(&font));
}

bool SameContainer(const forms::Control& a, const forms::Control& b) {
    const char* x = a.Design().container;
    const char* y = b.Design().container;
    if (x == nullptr || y == nullptr) return x == y;
    return std::strcmp(x, y) == 0;
}

void SetStyleBit(HWND window, LONG_PTR bit, bool on) {
    const LONG_PTR style = ::GetWindowLongPtrA(window, GWL_STYLE);
    const LONG_PTR wanted = on ? (style | bit) : (style & ~bit);
    if (wanted != style) ::SetWindowLongPtrA(window, GWL_STYLE, wanted);
}

struct WindowClass {
    DWORD exStyle;
    const char* name;
    DWORD style;
};

// Every control clips its siblings: controls overlap by design (the text box
// and arrows over Label1's spaces, every control over its frame), and the
// one higher in the z-order must win.
WindowClass ClassFor(const forms::Control& control, bool startsGroup) {
    constexpr DWORD kChild = WS_CHILD | WS_CLIPSIBLINGS;
    const DWORD visible = control.Visible() ? WS_VISIBLE : 0;
    const DWORD exStyle = WS_EX_NOPARENTNOTIFY;
    const forms::ControlDesign& design = control.Design();
    switch (control.Kind()) {
    case ControlKind::Frame:
        // A group box draws only its line and caption. Transparent, it is
        // left out of the window's clipping, so the window paints the
        // background inside it.
        return {exStyle | WS_EX_TRANSPARENT, "BUTTON", kChild | visible | WS_GROUP | BS_GROUPBOX};
    case ControlKind::Label:
        return {exStyle, "STATIC",
                kChild | visible | WS_GROUP | (design.autoSize ? SS_LEFTNOWORDWRAP : SS_LEFT)};
    case ControlKind::TextBox:
        return {exStyle | WS_EX_CLIENTEDGE, "EDIT",
                kChild | visible | WS_GROUP | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL};
    case ControlKind::CommandButton:
        return {exStyle, "BUTTON",
                kChild | visible | WS_GROUP | WS_TABSTOP |
                    (design.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON)};
    case ControlKind::OptionButton:
        // The tab stop goes to the selected option of the group (see
        // UpdateTabStops); the group starts at its first option.
        return {exStyle, "BUTTON",
                kChild | visible | (startsGroup ? WS_GROUP : 0) | BS_AUTORADIOBUTTON};
    case ControlKind::UpDown:
        // No tab stop: the arrows act on the text box, which has the focus
        // when Up and Down step the number.
        return {exStyle, UPDOWN_CLASSA,
                kChild | visible | WS_GROUP | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS};
    case ControlKind::Timer:
    case ControlKind::Image:
    case ControlKind::ColorDialog:
        break;
    }
    return {0, nullptr, 0};
}

}  // namespace

struct NativeControls::Impl {
    struct Child {
        forms::Control* control = nullptr;
        int id = 0;
        UniqueBrush backBrush;  // a text box's own background colour
        UniqueHwnd window;      // destroyed before the brush it paints with
    };

    Impl(forms::Form& form, HWND window, int dpi);
    ~Impl();

    HFONT Font() const {
        return font ? font.get() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    }
    Child* Find(HWND handle);
    Child* Find(const forms::Control& control);
    Child* FindById(int id);
    HWND DefaultButton();

    std::vector<ControlPlace> Places(int dpi) const;
    void CreateChildren(int dpi);
    void MoveChildren(int dpi);
    void CoupleUpDowns();
    void AddToolTips();
    void UpdateTabStops(const forms::Control& option);
    void UpdateBackBrush(Child& child);
    void ShowAsDefault(HWND button);
    void FocusControl(HWND control);
    bool PressForEnter();
    std::optional<LRESULT> OnCommand(WPARAM wParam, LPARAM lParam);

    forms::Form& form;
    HWND window;
    UniqueFont font;
    std::vector<Child> children;  // in tab order
    UniqueHwnd toolTip;
    HWND lastFocus = nullptr;  // the control to give the focus back to
};

NativeControls::Impl::Impl(forms::Form& form, HWND window, int dpi)
    : form(form), window(window), font(CreateDialogFont(dpi)) {
    INITCOMMONCONTROLSEX classes{sizeof(classes),
                                 ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
    if (auto* init = CommonControls().Find<BOOL WINAPI(const INITCOMMONCONTROLSEX*)>(
            "InitCommonControlsEx")) {
        init(&classes);
    }
    CreateChildren(dpi);
    CoupleUpDowns();
    AddToolTips();
}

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

HWND NativeControls::Impl::DefaultButton() {
    for (Child& child : children) {
        if (child.control->Kind() == ControlKind::CommandButton && child.control->Design().isDefault) {
            return child.window.get();
        }
    }
    return nullptr;
}

// The controls' places at `dpi`, with the labels measured in the font
// they are drawn with.
std::vector<ControlPlace> NativeControls::Impl::Places(int dpi) const {
    UniqueHdc dc(::CreateCompatibleDC(nullptr));
    ScopedSelect selectFont(dc.get(), Font());
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc.get(), &metrics);
    const TextMeasure measure{
        [screen = dc.get()](std::string_view text) {
            SIZE size{};
            ::GetTextExtentPoint32A(screen, text.data(), static_cast<int>(text.size()), &size);
            return static_cast<int>(size.cx);
        },
        static_cast<int>(metrics.tmHeight)};
    return PlaceControls(form.Design(), dpi, measure);
}

void NativeControls::Impl::CreateChildren(int dpi) {
    const std::vector<ControlPlace> places = Places(dpi);

    // Creation order is the tab order: the dialog keyboard interface walks
    // the children in z-order, which is the order of creation.
    std::vector<std::pair<forms::Control*, const ControlPlace*>> order;
    for (const auto& control : form.Controls()) {
        for (const ControlPlace& place : places) {
            if (place.design == &control->Design()) order.emplace_back(control.get(), &place);
        }
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        const int x = a.first->Design().tabIndex, y = b.first->Design().tabIndex;
        return (x < 0 ? INT_MAX : x) < (y < 0 ? INT_MAX : y);
    });

    children.reserve(order.size());
    const forms::Control* previous = nullptr;
    const HINSTANCE instance = ::GetModuleHandleA(nullptr);
    for (const auto& [control, place] : order) {
        const bool startsGroup = previous == nullptr ||
                                 previous->Kind() != ControlKind::OptionButton ||
                                 !SameContainer(*previous, *control);
        previous = control;
        const WindowClass windowClass = ClassFor(*control, startsGroup);
        std::string text;
        if (auto* box = dynamic_cast<forms::TextBox*>(control)) {
            text = box->StoredText();
        } else if (control->Design().caption != nullptr) {
            text = control->Design().caption;
        }
        const int id = kFirstControlId + control->Ordinal();
        const forms::PixelRect& rect = place->rect;
        HWND handle = ::CreateWindowExA(
            windowClass.exStyle, windowClass.name, text.c_str(), windowClass.style, rect.left,
            rect.top, rect.right - rect.left, rect.bottom - rect.top, window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        Child& child = children.emplace_back();
        child.control = control;
        child.id = id;
        child.window.reset(handle);
        if (handle == nullptr) continue;
        ::SendMessageA(handle, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
        // Access keys stay underlined, as the design shows them, not only
        // after Alt has been pressed.
        ::SendMessageA(handle, WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL), 0);
        if (control->Kind() == ControlKind::TextBox) {
            ::SendMessageA(handle, EM_SETLIMITTEXT, kUnlimitedText, 0);
            UpdateBackBrush(child);
        } else if (auto* option = dynamic_cast<forms::OptionButton*>(control)) {
            ::SendMessageA(handle, BM_SETCHECK, option->Value() ? BST_CHECKED : BST_UNCHECKED, 0);
        } else if (control->Kind() == ControlKind::UpDown) {
            // Some implementations widen the arrows to their own default
            // width when they are created; the design's width is put back.
            ::SetWindowPos(handle, nullptr, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    for (Child& child : children) {
        if (child.control->Kind() == ControlKind::OptionButton) UpdateTabStops(*child.control);
    }

    // Labels and frames take no focus, so their place in the z-order is free:
    // below every other control, frames lowest, so that a label never hides
    // the text box standing over its spaces and a group box never paints
    // over the controls inside it.
    for (ControlKind kind : {ControlKind::Label, ControlKind::Frame}) {
        for (Child& child : children) {
            if (child.control->Kind() != kind || !child.window) continue;
            ::SetWindowPos(child.window.get(), HWND_BOTTOM, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
}

// The same controls at a new DPI: a font of the new size, and every control
// where the layout puts it in that font.
void NativeControls::Impl::MoveChildren(int dpi) {
    // The old font goes once no control is drawn with it any more.
    const UniqueFont previous = std::exchange(font, CreateDialogFont(dpi));
    const std::vector<ControlPlace> places = Places(dpi);
    for (Child& child : children) {
        if (!child.window) continue;
        for (const ControlPlace& place : places) {
            if (place.design != &child.control->Design()) continue;
            const forms::PixelRect& rect = place.rect;
            ::SendMessageA(child.window.get(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
            ::SetWindowPos(child.window.get(), nullptr, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    ::InvalidateRect(window, nullptr, TRUE);
}

// The arrows are coupled to their text box only once both exist: the tab
// order creates the arrows first. Their value is set before the coupling,
// so the text box keeps the text it was given.
void NativeControls::Impl::CoupleUpDowns() {
    for (Child& child : children) {
        if (child.control->Kind() != ControlKind::UpDown || !child.window) continue;
        const forms::ControlDesign& design = child.control->Design();
        HWND arrows = child.window.get();
        ::SendMessageA(arrows, UDM_SETRANGE32, design.minValue, design.maxValue);
        ::SendMessageA(arrows, UDM_SETPOS32, 0, design.initialValue);
        // One step a click, however long an arrow is held.
        UDACCEL step{0, static_cast<UINT>(design.increment)};
        ::SendMessageA(arrows, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&step));
        if (design.buddy == nullptr) continue;
        if (forms::Control* buddy = form.FindControl(design.buddy, forms::kNoIndex)) {
            if (Child* target = Find(*buddy)) {
                ::SendMessageA(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(target->window.get()), 0);
            }
        }
    }
}

void NativeControls::Impl::AddToolTips() {
    const bool any = std::any_of(children.begin(), children.end(), [](const Child& child) {
        return child.window && child.control->Design().toolTip != nullptr;
    });
    if (!any) return;
    toolTip.reset(::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                    WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr,
                                    ::GetModuleHandleA(nullptr), nullptr));
    if (!toolTip) return;
    for (Child& child : children) {
        const char* tip = child.control->Design().toolTip;
        if (tip == nullptr || !child.window) continue;
        TTTOOLINFOA tool{};
        // The size that both the classic and the themed common controls take.
        tool.cbSize = TTTOOLINFOA_V2_SIZE;
        tool.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
        tool.hwnd = window;
        tool.uId = reinterpret_cast<UINT_PTR>(child.window.get());
        tool.lpszText = const_cast<char*>(tip);
        ::SendMessageA(toolTip.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

// Tab enters a group of options at its selected one; with none selected,
// at its first.
void NativeControls::Impl::UpdateTabStops(const forms::Control& option) {
    std::vector<HWND> group;
    HWND selected = nullptr;
    for (Child& child : children) {
        if (child.control->Kind() != ControlKind::OptionButton || !child.window) continue;
        if (!SameContainer(*child.control, option)) continue;
        group.push_back(child.window.get());
        if (selected == nullptr &&
            ::SendMessageA(child.window.get(), BM_GETCHECK, 0, 0) == BST_CHECKED) {
            selected = child.window.get();
        }
    }
    if (group.empty()) return;
    if (selected == nullptr) selected = group.front();
    for (HWND button : group) SetStyleBit(button, WS_TABSTOP, button == selected);
}

void NativeControls::Impl::UpdateBackBrush(Child& child) {
    auto* box = dynamic_cast<forms::TextBox*>(child.control);
    if (box == nullptr || !box->HasBackColor()) {
        child.backBrush.reset();
        return;
    }
    child.backBrush.reset(::CreateSolidBrush(ToColorRef(box->BackColor())));
}

// The default button's heavy border marks what Enter presses: the command
// button with the focus, or else the default button.
void NativeControls::Impl::ShowAsDefault(HWND button) {
    for (Child& child : children) {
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

void NativeControls::Impl::FocusControl(HWND control) {
    if (control == nullptr) return;
    ::SetFocus(control);
    const LRESULT code = ::SendMessageA(control, WM_GETDLGCODE, 0, 0);
    if (code & DLGC_HASSETSEL) ::SendMessageA(control, EM_SETSEL, 0, -1);
    Child* child = Find(control);
    const bool isButton = child != nullptr && child->control->Kind() == ControlKind::CommandButton;
    ShowAsDefault(isButton ? control : DefaultButton());
}

// Enter presses the command button that has the focus, or else the default
// button. The click may unload the form and destroy these controls: nothing
// of them is touched after it.
bool NativeControls::Impl::PressForEnter() {
    HWND focus = ::GetFocus();
    if (focus != nullptr && (::SendMessageA(focus, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS)) {
        return false;  // a control that takes Enter itself
    }
    Child* child = Find(focus);
    HWND button = child != nullptr && child->control->Kind() == ControlKind::CommandButton
                      ? focus
                      : DefaultButton();
    if (button == nullptr || !::IsWindowEnabled(button)) return false;
    ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(button), BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
    return true;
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

// Tab, the arrow keys and Alt+key go to the system's dialog keyboard
// interface. Enter and Escape are decided here: the window is no dialog,
// and the design wants Enter to press the focused command button or the
// default button, and Escape to press nothing.
bool NativeControls::PreTranslateMessage(MSG& message) {
    HWND window = impl_->window;
    if (message.hwnd != window && !::IsChild(window, message.hwnd)) return false;
    if (message.message == WM_KEYDOWN) {
        if (message.wParam == VK_ESCAPE) return true;
        if (message.wParam == VK_RETURN && impl_->PressForEnter()) return true;
    }
    // The keyboard interface may click a button whose handler unloads the
    // form: nothing of this object is touched after the call.
    return ::IsDialogMessageA(window, &message) != FALSE;
}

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
        // The dialog keyboard interface asks the window for its default
        // button, as it would ask a dialog.
        if (HWND button = impl.DefaultButton()) {
            return MAKELRESULT(::GetDlgCtrlID(button), DC_HASDEFID);
        }
        return std::nullopt;

    case WM_NEXTDLGCTL: {
        HWND target = lParam != 0 ? reinterpret_cast<HWND>(wParam)
                                  : ::GetNextDlgTabItem(impl.window, ::GetFocus(), wParam != 0);
        impl.FocusControl(target);
        return 0;
    }

    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = ::GetFocus();
            if (impl.Find(focus) != nullptr) impl.lastFocus = focus;
        }
        return std::nullopt;

    case WM_SETFOCUS: {
        // The window itself takes the focus when it is activated: it goes on
        // to the control that had it last, or to the first in tab order.
        HWND target = impl.lastFocus;
        if (target == nullptr || !::IsWindow(target) || !::IsWindowVisible(target) ||
            !::IsWindowEnabled(target)) {
            target = ::GetNextDlgTabItem(impl.window, nullptr, FALSE);
        }
        impl.FocusControl(target);
        return 0;
    }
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

// The chooser opens in its basic form with no starting colour; the custom
// colours the user sets in it are kept for the rest of the run.
bool NativeControls::ChooseColor(Color& color) {
    static COLORREF customColors[16] = {
        0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
        0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    CHOOSECOLORA chooser{};
    chooser.lStructSize = sizeof(chooser);
    chooser.hwndOwner = impl_->window;
    chooser.lpCustColors = customColors;
    chooser.Flags = 0;
    static const SystemLibrary dialogs("comdlg32.dll");
    auto* choose = dialogs.Find<BOOL WINAPI(CHOOSECOLORA*)>("ChooseColorA");
    if (choose == nullptr || !choose(&chooser)) return false;
    color = static_cast<Color>(chooser.rgbResult);
    return true;
}

}  // namespace velk::win32
