// One-line owners of the X resources the backend creates. Each frees its
// resource on the connection it came from; the connection outlives them
// all (it is the first member of the services object).
#pragma once

#include "platform/unique_handle.h"
#include "platform/x11/xlib.h"

namespace velk::x11 {

using UniqueDisplay = UniqueHandle<Display*, CloseWith<XCloseDisplay>>;

// An X resource id with the function that frees it.
// An X resource's release needs the display it lives on besides its id.
template <auto Free>
struct FreeOn {
    Display* display = nullptr;
    template <class Id>
    void operator()(Id id) const {
        Free(display, id);
    }
};

// An X resource on the one owner template (platform/unique_handle.h).
template <class Id, auto Free>
class UniqueXid : public UniqueHandle<Id, FreeOn<Free>> {
public:
    UniqueXid() = default;
    UniqueXid(Display* display, Id id) : UniqueHandle<Id, FreeOn<Free>>(id, {display}) {}
};

inline void FreeWindow(Display* display, Window window) { XDestroyWindow(display, window); }
inline void FreeCursor(Display* display, Cursor cursor) { XFreeCursor(display, cursor); }
inline void FreePixmap(Display* display, Pixmap pixmap) { XFreePixmap(display, pixmap); }
inline void FreeGc(Display* display, GC gc) { XFreeGC(display, gc); }

using UniqueWindow = UniqueXid<Window, FreeWindow>;
using UniqueCursor = UniqueXid<Cursor, FreeCursor>;
using UniquePixmap = UniqueXid<Pixmap, FreePixmap>;
using UniqueGc = UniqueXid<GC, FreeGc>;

using UniqueRegion = UniqueHandle<Region, CloseWith<XDestroyRegion>>;

}  // namespace velk::x11
