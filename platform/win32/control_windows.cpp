// Creating the native controls of a form: one child window per control of
// the design, in tab order, with the dialog font, the arrows coupled to
// their text box, and the tooltips; placing them again at a new DPI; and
// finding them.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/control_windows.h"

#include "platform/controls_layout.h"
#include "platform/errors.h"
#include "platform/win32/units.h"

namespace velk::win32 {
namespace {

using forms::ControlKind;
using forms::ControlPlace;

// Child ids start well above IDOK..IDHELP, so that a command which the
// dialog keyboard interface makes up (IDCANCEL for Escape) names no control.
constexpr int kFirstControlId = 1000;

// The most text a single-line edit control takes: a text box has no limit
// of its own.
constexpr WPARAM kUnlimitedText = 0x7FFFFFFE;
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
    const DWORD visible = (control.Visible() ? WS_VISIBLE : 0) |
                          (control.Enabled() ? 0 : WS_DISABLED);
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
        // A tab stop of its own, by its place in the design's tab order; Up
        // and Down step the number whether the arrows or their text box
        // have the focus.
        return {exStyle, UPDOWN_CLASSA,
                kChild | visible | WS_GROUP | WS_TABSTOP | UDS_SETBUDDYINT | UDS_ARROWKEYS |
                    UDS_NOTHOUSANDS};
    case ControlKind::Timer:
    case ControlKind::Image:
    case ControlKind::ColorDialog:
        break;
    }
    return {0, nullptr, 0};
}

// The controls' places at `dpi`, with the labels measured in `font`, the
// font they are drawn with.
std::vector<ControlPlace> Places(const forms::FormDesign& design, int dpi, HFONT font) {
    UniqueHdc dc(::CreateCompatibleDC(nullptr));
    ScopedSelect selectFont(dc.get(), font);
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc.get(), &metrics);
    const forms::TextMeasure measure{
        [screen = dc.get()](std::string_view text) {
            SIZE size{};
            ::GetTextExtentPoint32A(screen, text.data(), static_cast<int>(text.size()), &size);
            return static_cast<int>(size.cx);
        },
        static_cast<int>(metrics.tmHeight)};
    return forms::PlaceControls(design, dpi, measure);
}

}  // namespace

ControlWindows::ControlWindows(forms::Form& form, HWND parent, int dpi,
                               DialogLibraries& libraries)
    : form_(form), parent_(parent), font_(CreateDialogFont(dpi)) {
    INITCOMMONCONTROLSEX classes{sizeof(classes),
                                 ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
    if (auto* init = libraries.CommonControls().Find<BOOL WINAPI(const INITCOMMONCONTROLSEX*)>(
            "InitCommonControlsEx")) {
        init(&classes);
    }
    Create(dpi);
    CoupleUpDowns();
    AddToolTips();
}

// The controls may outlive their window (the parent destroys its children
// first) or not; a window that is gone already is only forgotten.
ControlWindows::~ControlWindows() {
    if (toolTip_ && !::IsWindow(toolTip_.get())) toolTip_.release();
    for (Child& child : children_) {
        if (child.window && !::IsWindow(child.window.get())) child.window.release();
    }
    // Later controls first, as a dialog tears down.
    while (!children_.empty()) children_.pop_back();
}

HFONT ControlWindows::Font() const {
    return font_ ? font_.get() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

ControlWindows::Child* ControlWindows::Find(HWND handle) {
    if (handle == nullptr) return nullptr;
    for (Child& child : children_) {
        if (child.window.get() == handle) return &child;
    }
    return nullptr;
}

ControlWindows::Child* ControlWindows::Find(const forms::Control& control) {
    for (Child& child : children_) {
        if (child.control == &control) return &child;
    }
    return nullptr;
}

ControlWindows::Child* ControlWindows::FindById(int id) {
    for (Child& child : children_) {
        if (child.id == id) return &child;
    }
    return nullptr;
}

HWND ControlWindows::DefaultButton() {
    for (Child& child : children_) {
        if (child.control->Kind() == ControlKind::CommandButton &&
            child.control->Design().isDefault) {
            return child.window.get();
        }
    }
    return nullptr;
}

void ControlWindows::UpdateBackBrush(Child& child) {
    auto* box = dynamic_cast<forms::TextBox*>(child.control);
    if (box == nullptr || !box->HasBackColor()) {
        child.backBrush.reset();
        return;
    }
    child.backBrush.reset(::CreateSolidBrush(ToColorRef(box->BackColor())));
}

void ControlWindows::Create(int dpi) {
    const std::vector<ControlPlace> places = Places(form_.Design(), dpi, Font());

    // Creation order is the tab order: the dialog keyboard interface walks
    // the children in z-order, which is the order of creation.
    std::vector<std::pair<forms::Control*, const ControlPlace*>> order;
    for (const auto& control : form_.Controls()) {
        for (const ControlPlace& place : places) {
            if (place.design == &control->Design()) order.emplace_back(control.get(), &place);
        }
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        const int x = a.first->Design().tabIndex, y = b.first->Design().tabIndex;
        return (x < 0 ? INT_MAX : x) < (y < 0 ? INT_MAX : y);
    });

    children_.reserve(order.size());
    const forms::Control* previous = nullptr;
    const HINSTANCE instance = ::GetModuleHandleA(nullptr);
    for (const auto& [control, place] : order) {
        const bool startsGroup = previous == nullptr ||
                                 previous->Kind() != ControlKind::OptionButton ||
                                 !forms::SameContainer(previous->Design(), control->Design());
        previous = control;
        const WindowClass windowClass = ClassFor(*control, startsGroup);
        std::string text;
        if (auto* box = dynamic_cast<forms::TextBox*>(control)) {
            text = box->StoredText();
        } else if (control->Design().caption != nullptr) {
            text = control->Design().caption;
        }
        const int id = kFirstControlId + control->Ordinal();
        const forms::Rect& rect = place->rect;
        HWND handle = ::CreateWindowExA(
            windowClass.exStyle, windowClass.name, text.c_str(), windowClass.style, rect.left,
            rect.top, rect.Width(), rect.Height(), parent_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        // A dialog without one of its controls would look complete and
        // lose what the user meant to set there.
        if (handle == nullptr) {
            throw RuntimeError(ErrorNumber::InternalError,
                               std::string(DescribeError(ErrorNumber::InternalError)) +
                                   ": the control " + control->Name() + " cannot be created");
        }
        Child& child = children_.emplace_back();
        child.control = control;
        child.id = id;
        child.window.reset(handle);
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
            ::SetWindowPos(handle, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // Labels and frames take no focus, so their place in the z-order is free:
    // below every other control, frames lowest, so that a label never hides
    // the text box standing over its spaces and a group box never paints
    // over the controls inside it.
    for (ControlKind kind : {ControlKind::Label, ControlKind::Frame}) {
        for (Child& child : children_) {
            if (child.control->Kind() != kind || !child.window) continue;
            ::SetWindowPos(child.window.get(), HWND_BOTTOM, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
}

// The same controls at a new DPI: a font of the new size, and every control
// where the layout puts it in that font.
void ControlWindows::MoveTo(int dpi) {
    // The old font goes once no control is drawn with it any more.
    const UniqueFont previous = std::exchange(font_, CreateDialogFont(dpi));
    const std::vector<ControlPlace> places = Places(form_.Design(), dpi, Font());
    for (Child& child : children_) {
        if (!child.window) continue;
        for (const ControlPlace& place : places) {
            if (place.design != &child.control->Design()) continue;
            const forms::Rect& rect = place.rect;
            ::SendMessageA(child.window.get(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
            ::SetWindowPos(child.window.get(), nullptr, rect.left, rect.top, rect.Width(),
                           rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    ::InvalidateRect(parent_, nullptr, TRUE);
}

// The arrows are coupled to their text box only once both exist: the tab
// order creates the arrows first. Their value is set before the coupling,
// so the text box keeps the text it was given.
void ControlWindows::CoupleUpDowns() {
    for (Child& child : children_) {
        if (child.control->Kind() != ControlKind::UpDown || !child.window) continue;
        const forms::ControlDesign& design = child.control->Design();
        HWND arrows = child.window.get();
        ::SendMessageA(arrows, UDM_SETRANGE32, design.minValue, design.maxValue);
        ::SendMessageA(arrows, UDM_SETPOS32, 0, design.initialValue);
        // One step a click, however long an arrow is held.
        UDACCEL step{0, static_cast<UINT>(design.increment)};
        ::SendMessageA(arrows, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&step));
        if (design.buddy == nullptr) continue;
        if (forms::Control* buddy = form_.FindControl(design.buddy, forms::kNoIndex)) {
            if (Child* target = Find(*buddy)) {
                ::SendMessageA(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(target->window.get()), 0);
            }
        }
    }
}

// A dialog without tooltips is still whole: one that cannot be made is left out.
void ControlWindows::AddToolTips() {
    const bool any = std::any_of(children_.begin(), children_.end(), [](const Child& child) {
        return child.window && child.control->Design().toolTip != nullptr;
    });
    if (!any) return;
    toolTip_.reset(::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                    WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent_, nullptr,
                                    ::GetModuleHandleA(nullptr), nullptr));
    if (!toolTip_) return;
    for (Child& child : children_) {
        const char* tip = child.control->Design().toolTip;
        if (tip == nullptr || !child.window) continue;
        TTTOOLINFOA tool{};
        // The size that both the classic and the themed common controls take.
        tool.cbSize = TTTOOLINFOA_V2_SIZE;
        tool.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
        tool.hwnd = parent_;
        tool.uId = reinterpret_cast<UINT_PTR>(child.window.get());
        tool.lpszText = const_cast<char*>(tip);
        ::SendMessageA(toolTip_.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

}  // namespace velk::win32
