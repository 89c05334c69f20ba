// The bitmap and the cursor requests are written here as Xlib writes them:
// Xlib's own calls for a 1-bit pixmap and a pixmap cursor first load the
// cursor-theme library and read the theme's files (to offer a themed
// replacement for the shape), which costs about 2 ms before the first frame
// for a shape no theme replaces. Xlib's internal header, which has the
// requests' layout, defines min and max as macros, so it is included last,
// in this file of its own.
#include "platform/x11/blank_cursor.h"

#include <X11/Xlibint.h>

namespace velk::x11 {

UniqueCursor MakeBlankCursor(Display* display, Window root) {
    Display* dpy = display;  // the name Xlib's request macros write to
    LockDisplay(dpy);
    xCreatePixmapReq* pixmapRequest;
    GetReq(CreatePixmap, pixmapRequest);
    const Pixmap pixmap = XAllocID(dpy);
    pixmapRequest->depth = 1;
    pixmapRequest->pid = static_cast<CARD32>(pixmap);
    pixmapRequest->drawable = static_cast<CARD32>(root);
    pixmapRequest->width = pixmapRequest->height = 1;
    UnlockDisplay(dpy);
    SyncHandle();
    UniquePixmap bits(display, pixmap);

    // A new pixmap's content is undefined: the one bit, the shape's mask, is
    // cleared so that nothing of the shape is drawn.
    {
        XGCValues values{};
        values.foreground = 0;
        const UniqueGc gc(display, XCreateGC(display, pixmap, GCForeground, &values));
        XFillRectangle(display, pixmap, gc.get(), 0, 0, 1, 1);
    }

    LockDisplay(dpy);
    xCreateCursorReq* request;
    GetReq(CreateCursor, request);
    const Cursor cursor = XAllocID(dpy);
    request->cid = static_cast<CARD32>(cursor);
    request->source = request->mask = static_cast<CARD32>(pixmap);
    request->foreRed = request->foreGreen = request->foreBlue = 0;
    request->backRed = request->backGreen = request->backBlue = 0;
    request->x = request->y = 0;
    UnlockDisplay(dpy);
    SyncHandle();
    return UniqueCursor(display, cursor);
}

}  // namespace velk::x11
