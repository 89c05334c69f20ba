// The system colour chooser, opened over a form's window. The library and
// the custom colours are the services object's, kept for the whole run.
#pragma once

#include <windows.h>

#include "platform/color.h"
#include "platform/win32/dialog_libraries.h"

namespace velk::win32 {

class ColorChooser {
public:
    ColorChooser(HWND owner, DialogLibraries& libraries) : owner_(owner), libraries_(libraries) {}

    // Opens the chooser and returns when it closes: true and the colour
    // when the user confirmed one. False, too, when the chooser's library
    // cannot be loaded.
    bool Choose(Color& color);

private:
    HWND owner_;
    DialogLibraries& libraries_;
};

}  // namespace velk::win32
