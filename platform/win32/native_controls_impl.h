// What the parts of NativeControls share (creation, keyboard navigation,
// the colour chooser and the rest): the controls' state behind the class.
// Private to the native_controls*.cpp files.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "platform/color.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/win32/handles.h"
#include "platform/win32/native_controls.h"
#include "platform/controls_layout.h"

namespace velk::win32 {

// Where the controls lie is the portable layer's arithmetic.
using forms::ControlPlace;
using forms::HasNativeWindow;
using forms::PlaceControls;
using forms::TextMeasure;
using forms::VisibleCaption;

inline COLORREF ToColorRef(Color color) { return static_cast<COLORREF>(color) & 0x00FFFFFF; }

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
    // The window messages of the dialog keyboard interface (default
    // button, next control, focus on activation).
    std::optional<LRESULT> OnNavigation(UINT message, WPARAM wParam, LPARAM lParam);

    forms::Form& form;
    HWND window;
    UniqueFont font;
    std::vector<Child> children;  // in tab order
    UniqueHwnd toolTip;
    HWND lastFocus = nullptr;  // the control to give the focus back to
};

}  // namespace velk::win32
