// The system colour chooser, opened over one of the program's windows. The
// library and the custom colours are the services object's, kept for the
// whole run.
#pragma once

#include <windows.h>

#include "platform/color_chooser.h"
#include "platform/win32/dialog_libraries.h"

namespace velk::win32 {

class Win32ColorChooser final : public forms::ColorChooser {
public:
    explicit Win32ColorChooser(DialogLibraries& libraries) : libraries_(libraries) {}

    // False, too, when the chooser's library cannot be loaded.
    bool ChooseColor(forms::NativeHandle owner, Color& color) override;

private:
    DialogLibraries& libraries_;
};

}  // namespace velk::win32
