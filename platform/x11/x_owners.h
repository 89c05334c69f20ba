// One-line owners of the X resources the backend creates. Each frees its
// resource on the connection it came from; the connection outlives them
// all (it is the first member of the services object).
#pragma once


#include <memory>
#include <utility>

#include "platform/x11/xlib.h"

namespace velk::x11 {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using UniqueDisplay = std::unique_ptr<Display, DisplayCloser>;

// An X resource id with the function that frees it.
template <class Id, auto Free>
class UniqueXid {
public:
    UniqueXid() = default;
    UniqueXid(Display* display, Id id) : display_(display), id_(id) {}
    UniqueXid(UniqueXid&& other) noexcept
        : display_(other.display_), id_(std::exchange(other.id_, Id{})) {}
    UniqueXid& operator=(UniqueXid&& other) noexcept {
        if (this != &other) {
            reset();
            display_ = other.display_;
            id_ = std::exchange(other.id_, Id{});
        }
        return *this;
    }
    ~UniqueXid() { reset(); }

    Id get() const { return id_; }
    explicit operator bool() const { return id_ != Id{}; }
    // The server freed it already (a window destroyed with its parent).
    Id release() { return std::exchange(id_, Id{}); }
    void reset() {
        if (id_ != Id{}) Free(display_, std::exchange(id_, Id{}));
    }

private:
    Display* display_ = nullptr;
    Id id_{};
};

inline void FreeWindow(Display* display, Window window) { XDestroyWindow(display, window); }
inline void FreeCursor(Display* display, Cursor cursor) { XFreeCursor(display, cursor); }
inline void FreePixmap(Display* display, Pixmap pixmap) { XFreePixmap(display, pixmap); }
inline void FreeGc(Display* display, GC gc) { XFreeGC(display, gc); }

using UniqueWindow = UniqueXid<Window, FreeWindow>;
using UniqueCursor = UniqueXid<Cursor, FreeCursor>;
using UniquePixmap = UniqueXid<Pixmap, FreePixmap>;
using UniqueGc = UniqueXid<GC, FreeGc>;

struct RegionDestroyer {
    void operator()(Region region) const { XDestroyRegion(region); }
};
using UniqueRegion = std::unique_ptr<std::remove_pointer_t<Region>, RegionDestroyer>;

}  // namespace velk::x11
