// The program's entry point on Windows: COM for the picture decoder, then
// the forms layer runs Main. The dialog loads its common controls itself,
// so that a saver run does not map them.
#include <windows.h>
#include <objbase.h>

#include "platform/runtime.h"
#include "platform/win32/win32_services.h"
#include "settings/saver_settings.h"
#include "startup/sub_main.h"

namespace {

// COM stays initialised on this thread for the whole run.
class ComApartment {
public:
    ComApartment() : initialised_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment() {
        if (initialised_) ::CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialised_;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const ComApartment com;

    velk::win32::Win32Services services;
    return velk::forms::RunProgram(services, velk::Main, velk::kAppName);
}
