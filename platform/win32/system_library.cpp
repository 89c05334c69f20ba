#include <windows.h>

#include "platform/win32/system_library.h"

#include <string>

namespace velk::win32 {
namespace {

// The system folder's copy by its full path, for systems that do not know
// the search flag.
HMODULE LoadFromSystemFolder(const char* name) {
    char folder[MAX_PATH];
    const UINT length = ::GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::string path = std::string(folder, length) + "\\" + name;
    return ::LoadLibraryExA(path.c_str(), nullptr, 0);
}

}  // namespace

void RestrictDllSearchToSystemFolder() {
    auto* setDefault =
        LoadedFunction<BOOL WINAPI(DWORD)>("kernel32.dll", "SetDefaultDllDirectories");
    if (setDefault != nullptr && setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) return;
    ::SetDllDirectoryA("");
}

SystemLibrary::SystemLibrary(const char* name)
    : module_(::LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    if (module_ == nullptr && ::GetLastError() == ERROR_INVALID_PARAMETER) {
        module_ = LoadFromSystemFolder(name);
    }
}

}  // namespace velk::win32
