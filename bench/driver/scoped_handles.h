// Owners for the few kinds of handle the driver opens itself.
#pragma once

#include <windows.h>

namespace bench {

template <class Handle, BOOL(WINAPI* Close)(Handle)>
class Scoped {
public:
    explicit Scoped(Handle handle) : handle_(handle) {}
    ~Scoped() {
        if (Valid()) Close(handle_);
    }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

    Handle get() const { return handle_; }
    bool Valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }

private:
    Handle handle_;
};

using ScopedFile = Scoped<HANDLE, CloseHandle>;  // also process and thread handles
using ScopedFind = Scoped<HANDLE, FindClose>;

class ScopedRegKey {
public:
    ScopedRegKey() = default;
    ~ScopedRegKey() {
        if (key_) RegCloseKey(key_);
    }
    ScopedRegKey(const ScopedRegKey&) = delete;
    ScopedRegKey& operator=(const ScopedRegKey&) = delete;

    HKEY get() const { return key_; }
    HKEY* put() { return &key_; }

private:
    HKEY key_ = nullptr;
};

}  // namespace bench
