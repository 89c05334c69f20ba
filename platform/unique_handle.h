// The one owner of a system handle, for every backend: a window, a device
// context, a registry key, an X resource, a Wayland object, a file
// descriptor. It holds the handle and releases it once, with `Close`, when
// it goes or is reset; moved, the handle goes with it. `None` is the value
// that holds nothing (a null pointer, 0, or -1 for a descriptor).
//
// `Close` is a function object called with the handle. It may carry what
// the release needs besides the handle (the X display a resource lives
// on); `CloseWith<F>` makes one of a plain function.
#pragma once

#include <utility>

namespace velk {

template <auto Function>
struct CloseWith {
    template <class Handle>
    void operator()(Handle handle) const {
        Function(handle);
    }
};

template <class Handle, class Close, Handle None = Handle{}>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle, Close close = {})
        : handle_(handle), close_(std::move(close)) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept
        : handle_(other.release()), close_(std::move(other.close_)) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            reset(other.release());
            close_ = std::move(other.close_);
        }
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != None; }
    // Gives the handle up without releasing it (the system released it
    // already, or another owner takes it).
    Handle release() { return std::exchange(handle_, None); }
    void reset(Handle handle = None) {
        const Handle old = std::exchange(handle_, handle);
        if (old != None) close_(old);
    }

private:
    Handle handle_ = None;
    [[no_unique_address]] Close close_{};
};

}  // namespace velk
