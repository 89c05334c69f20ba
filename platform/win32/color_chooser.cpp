#include <windows.h>
#include <commdlg.h>

#include "platform/win32/color_chooser.h"

namespace velk::win32 {

// The chooser opens in its basic form with no starting colour; the custom
// colours the user sets in it are kept for the rest of the run.
bool Win32ColorChooser::ChooseColor(forms::NativeHandle owner, Color& color) {
    CHOOSECOLORA chooser{};
    chooser.lStructSize = sizeof(chooser);
    chooser.hwndOwner = reinterpret_cast<HWND>(owner);
    chooser.lpCustColors = libraries_.CustomColors();
    chooser.Flags = 0;
    auto* choose = libraries_.ColorChooser().Find<BOOL WINAPI(CHOOSECOLORA*)>("ChooseColorA");
    if (choose == nullptr || !choose(&chooser)) return false;
    color = static_cast<Color>(chooser.rgbResult);
    return true;
}

}  // namespace velk::win32
