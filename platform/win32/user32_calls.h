// The window manager's operations that the program asks for, each made with
// the user32 call of that name, in its 8-bit-text variant where there is a
// choice. Their results go back as the calls return them.
#pragma once

#include "platform/window_manager.h"

namespace velk::win32 {

class Win32WindowManager final : public forms::WindowManager {
public:
    bool WindowExists(forms::NativeHandle window) override;
    forms::NativeHandle FindTopLevelWindow(std::string_view title) override;
    int ShowPointer(bool show) override;
    forms::Rect ClientArea(forms::NativeHandle window) override;
    void AddChildStyle(forms::NativeHandle window) override;
    void SetParentWindow(forms::NativeHandle child, forms::NativeHandle parent) override;
    void SetOwnerWindow(forms::NativeHandle window, forms::NativeHandle owner) override;
    void PlaceAndShow(forms::NativeHandle window, const forms::Rect& area) override;
};

}  // namespace velk::win32
