// The program's entry point on Windows: one program object over the Win32
// services runs Main and the event loop.
#include <windows.h>

#include "platform/win32/system_library.h"
#include "platform/win32/win32_services.h"
#include "startup/sub_main.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    velk::win32::RestrictDllSearchToSystemFolder();
    velk::win32::Win32Services services;
    velk::Program program(services.Bundle());
    return program.Run();
}
