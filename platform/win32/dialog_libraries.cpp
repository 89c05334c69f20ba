#include <windows.h>

#include "platform/win32/dialog_libraries.h"

namespace velk::win32 {

const SystemLibrary& DialogLibraries::CommonControls() {
    if (!commonControls_) commonControls_.emplace("comctl32.dll");
    return *commonControls_;
}

const SystemLibrary& DialogLibraries::ColorChooser() {
    if (!colorChooser_) colorChooser_.emplace("comdlg32.dll");
    return *colorChooser_;
}

}  // namespace velk::win32
