#include "installer/saver_actions/win32/notify.h"

#include <windows.h>

namespace velk::installer {

void TellWindows(const DesktopSaver& choice) {
    if (choice.active) {
        // The value is in the registry already; UPDATEINIFILE writes the
        // same text again, and SENDCHANGE broadcasts WM_SETTINGCHANGE.
        SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, *choice.active == L"1" ? TRUE : FALSE,
                              nullptr, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
    }
    // The saver's path has no system parameter: the broadcast names the key.
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                        reinterpret_cast<LPARAM>(L"Control Panel\\Desktop"),
                        SMTO_ABORTIFHUNG | SMTO_NORMAL, 2000, &result);
}

}  // namespace velk::installer
