// The system colour chooser, opened over a form with native controls.
#include <windows.h>
#include <commdlg.h>

#include "platform/win32/native_controls_impl.h"
#include "platform/win32/system_library.h"

namespace velk::win32 {

// The chooser opens in its basic form with no starting colour; the custom
// colours the user sets in it are kept for the rest of the run.
bool NativeControls::ChooseColor(Color& color) {
    static COLORREF customColors[16] = {
        0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
        0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    CHOOSECOLORA chooser{};
    chooser.lStructSize = sizeof(chooser);
    chooser.hwndOwner = impl_->window;
    chooser.lpCustColors = customColors;
    chooser.Flags = 0;
    static const SystemLibrary dialogs("comdlg32.dll");
    auto* choose = dialogs.Find<BOOL WINAPI(CHOOSECOLORA*)>("ChooseColorA");
    if (choose == nullptr || !choose(&chooser)) return false;
    color = static_cast<Color>(chooser.rgbResult);
    return true;
}

}  // namespace velk::win32
