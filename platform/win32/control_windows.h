// The child windows of a form's native controls, one per control of the
// design with a window of its own, in tab order, with the dialog font, a
// text box's own background brush and the tooltips: their creation, their
// places at a DPI, and finding a control's window.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/win32/dialog_libraries.h"
#include "platform/win32/handles.h"

namespace velk::win32 {

inline COLORREF ToColorRef(Color color) { return static_cast<COLORREF>(color) & 0x00FFFFFF; }

class ControlWindows {
public:
    struct Child {
        forms::Control* control = nullptr;
        int id = 0;
        UniqueBrush backBrush;  // a text box's own background colour
        UniqueHwnd window;      // destroyed before the brush it paints with
    };

    // Creates the windows at `dpi`. A control that cannot be created raises
    // an internal error naming it; a missing tooltip is left out.
    ControlWindows(forms::Form& form, HWND parent, int dpi, DialogLibraries& libraries);
    ~ControlWindows();
    ControlWindows(const ControlWindows&) = delete;
    ControlWindows& operator=(const ControlWindows&) = delete;

    HWND Parent() const { return parent_; }
    forms::Form& Owner() const { return form_; }
    std::vector<Child>& Children() { return children_; }

    Child* Find(HWND handle);
    Child* Find(const forms::Control& control);
    Child* FindById(int id);
    // The design's default command button, or null.
    HWND DefaultButton();

    // A font of the new size, and every control where the layout puts it.
    void MoveTo(int dpi);
    // A text box's brush follows its background colour.
    void UpdateBackBrush(Child& child);

private:
    HFONT Font() const;
    void Create(int dpi);
    void CoupleUpDowns();
    void AddToolTips();

    forms::Form& form_;
    HWND parent_;
    UniqueFont font_;
    std::vector<Child> children_;  // in tab order
    UniqueHwnd toolTip_;
};

}  // namespace velk::win32
