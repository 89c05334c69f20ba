// The system libraries that only the settings dialog needs, loaded on its
// first use and kept to the end of the run, and the colour chooser's custom
// colours, kept from one opening to the next. The saver never loads them.
#pragma once

#include <windows.h>

#include <array>
#include <optional>

#include "platform/win32/system_library.h"

namespace velk::win32 {

class DialogLibraries {
public:
    // The common controls (up-down arrows, tooltips). Their window classes
    // must outlive every control made from them, so they stay loaded.
    const SystemLibrary& CommonControls();
    // The colour chooser's library.
    const SystemLibrary& ColorChooser();
    // The 16 custom colours the chooser shows and the user may set; white
    // until the user sets one.
    COLORREF* CustomColors() { return customColors_.data(); }

private:
    std::optional<SystemLibrary> commonControls_;
    std::optional<SystemLibrary> colorChooser_;
    std::array<COLORREF, 16> customColors_ = {
        0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
        0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
};

}  // namespace velk::win32
