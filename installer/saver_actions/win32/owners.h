#pragma once
// One-line owners of the handles that the installer's actions open. Kept
// here rather than shared with the saver: this DLL is built on its own and
// links nothing of the program.
#include <windows.h>
#include <msi.h>
#include <msiquery.h>

#include <memory>
#include <type_traits>

namespace velk::installer {

template <typename Handle, auto Close>
struct HandleCloser {
    using pointer = Handle;
    void operator()(Handle handle) const { Close(handle); }
};

// MSIHANDLE is an integer type; unique_ptr needs a pointer-like type, so
// its owner is a small class of its own.
class UniqueMsiHandle {
public:
    explicit UniqueMsiHandle(MSIHANDLE handle = 0) : handle_(handle) {}
    ~UniqueMsiHandle() { if (handle_) MsiCloseHandle(handle_); }
    UniqueMsiHandle(const UniqueMsiHandle&) = delete;
    UniqueMsiHandle& operator=(const UniqueMsiHandle&) = delete;
    MSIHANDLE get() const { return handle_; }

private:
    MSIHANDLE handle_;
};

using UniqueRegKey = std::unique_ptr<std::remove_pointer_t<HKEY>, HandleCloser<HKEY, RegCloseKey>>;
using UniqueKernelHandle = std::unique_ptr<void, HandleCloser<HANDLE, CloseHandle>>;
using UniqueLocalMemory = std::unique_ptr<void, HandleCloser<HLOCAL, LocalFree>>;

}  // namespace velk::installer
