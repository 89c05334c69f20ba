// The system's colour chooser, opened over one of the program's windows.
#pragma once

#include "platform/color.h"
#include "platform/window_manager.h"

namespace velk::forms {

class ColorChooser {
public:
    virtual ~ColorChooser() = default;

    // Opens the chooser over `owner` (the window it belongs to, disabled
    // while it is open) and returns when it closes: true and the colour
    // when the user confirmed one. A system without a chooser keeps this
    // default, which answers as a Cancel would.
    virtual bool ChooseColor(NativeHandle owner, Color& color) {
        (void)owner, (void)color;
        return false;
    }
};

}  // namespace velk::forms
