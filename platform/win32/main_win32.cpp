// The program's entry point on Windows: the forms layer runs Main. The
// picture decoder and the dialog's common controls are loaded where they
// are used, so that a saver run maps neither the dialog's libraries nor
// COM.
#include <windows.h>

#include "platform/runtime.h"
#include "platform/win32/win32_services.h"
#include "settings/saver_settings.h"
#include "startup/sub_main.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    velk::win32::Win32Services services;
    return velk::forms::RunProgram(services, velk::Main, velk::kAppName);
}
