// A system DLL loaded for as long as its owner needs it. The saver window
// needs neither the common controls nor the colour chooser, and the picture
// decoder only while the pictures load: loading them by name keeps them
// (and what they pull in) out of the saver's memory the rest of the time.
//
// Every such library comes from the system folder only. A saver is often
// run straight from a download folder, and a DLL planted there under a
// system library's name must never run inside it.
#pragma once

#include <windows.h>

namespace velk::win32 {

// Limits the process's own DLL search, and that of every system library
// loading others by name, to the system folder. The program's first act;
// systems without the call (before Windows 7's update) keep their order,
// less the current folder.
void RestrictDllSearchToSystemFolder();

// An exported function of a library the process has loaded already (one it
// imports at load time), with the type the caller knows it has; null when
// the library is not loaded or lacks the function. Nothing is loaded.
template <class Function>
Function* LoadedFunction(const char* library, const char* name) {
    HMODULE module = ::GetModuleHandleA(library);
    if (module == nullptr) return nullptr;
    // Through a generic function pointer: FARPROC and the real type differ.
    return reinterpret_cast<Function*>(
        reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

class SystemLibrary {
public:
    explicit SystemLibrary(const char* name);
    ~SystemLibrary() {
        if (module_) ::FreeLibrary(module_);
    }
    SystemLibrary(const SystemLibrary&) = delete;
    SystemLibrary& operator=(const SystemLibrary&) = delete;

    // The exported function `name` with the type the caller knows it has,
    // or null when the library or the function is missing.
    template <class Function>
    Function* Find(const char* name) const {
        if (!module_) return nullptr;
        // Through a generic function pointer: FARPROC and the real type differ.
        return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(::GetProcAddress(module_, name)));
    }

private:
    HMODULE module_;
};

}  // namespace velk::win32
