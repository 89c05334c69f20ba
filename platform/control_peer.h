// The backend's side of a form's native controls: the controls that have a
// window of their own (forms::HasNativeWindow: text boxes, option buttons,
// labels, frames, buttons, arrows). A window peer has one only when its
// form's design has such controls and its backend draws them; without one
// the controls keep their values in memory, and a text box reads back what
// was last written to it.
#pragma once

#include <string>
#include <string_view>

namespace velk::forms {

class Control;

class ControlPeer {
public:
    virtual ~ControlPeer() = default;

    // A text box's text as the user left it.
    virtual std::string ReadText(const Control& control) = 0;
    virtual void WriteText(const Control& control, std::string_view text) = 0;
    // A text box's background colour changed.
    virtual void BackColorChanged(const Control& control) = 0;
    // An option button's value changed (the program's own write, or the
    // one that another button of its group cleared).
    virtual void SelectedChanged(const Control& control) = 0;
    // A control (not a timer) was enabled or disabled.
    virtual void EnabledChanged(const Control& control) = 0;
};

}  // namespace velk::forms
