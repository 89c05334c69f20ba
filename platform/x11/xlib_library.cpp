/*
 * Defines the Xlib and Xinerama functions under their usual names, each passing its arguments on
 * through a pointer found at run time. OpenXlib has Load open both shared libraries and fill the
 * table of pointers; the extern "C" functions at the end then call through that table, so the rest
 * of the backend uses Xlib as if it were linked. The two function lists produce both the table's
 * members and the lookups that fill them. OpenXlib has to succeed before any forwarder is called,
 * since the pointers are null until then.
 */
#include "platform/x11/xlib_library.h"

#include <memory>

#include "platform/linux/shared_library.h"
#include "platform/x11/xlib.h"

namespace velk::x11 {
namespace {

using linux_common::SharedLibrary;

// Every Xlib function the backend calls, by library. A call that is not
// listed here fails to link, since the program links neither library.
#define VELK_X11_FUNCTIONS(F)                                                                  \
    F(XClearWindow) F(XCloseDisplay) F(XCopyArea) F(XCreateBitmapFromData) F(XCreateGC)        \
    F(XCreateImage) F(XCreatePixmap) F(XCreatePixmapCursor) F(XCreateWindow) F(XDefineCursor) \
    F(XDestroyWindow) F(XFillRectangles) F(XFlush) F(XFree) F(XFreeCursor) F(XFreeGC)         \
    F(XFreePixmap) F(XGetErrorText) F(XGetWindowAttributes) F(XGrabKeyboard) F(XGrabPointer)  \
    F(XLookupKeysym) F(XMapRaised) F(XMoveResizeWindow) F(XNextEvent) F(XNextRequest)         \
    F(XOpenDisplay) F(XPending) F(XPutImage) F(XQueryPointer) F(XReparentWindow)              \
    F(XSelectInput) F(XSetErrorHandler) F(XSetForeground) F(XSetIOErrorHandler)               \
    F(XSetWindowBackground) F(XStoreName) F(XSync) F(XUngrabKeyboard) F(XUngrabPointer)
// Kept apart from the list above because these names are looked up in the other library.
#define VELK_XINERAMA_FUNCTIONS(F) F(XineramaIsActive) F(XineramaQueryScreens)

// One pointer for each listed name, null until Load finds it.
struct Functions {
// The member has the same name as the function, so :: is needed to reach the global declaration
// and take its type. XFlush, for example, becomes decltype(&::XFlush) XFlush = nullptr.
#define VELK_POINTER(name) decltype(&::name) name = nullptr;
    VELK_X11_FUNCTIONS(VELK_POINTER)
    VELK_XINERAMA_FUNCTIONS(VELK_POINTER)
#undef VELK_POINTER
};

// The libraries stay open until the process ends; the X connection is
// closed before (it belongs to the run, the libraries to the process).
struct Libraries {
    // The pointers in Functions lead into these libraries, so they are usable only while both stay
    // open.
    std::unique_ptr<SharedLibrary> x11, xinerama;
};

// Returns an empty string when everything was found, or else the error of the first step that
// failed. It stops at that step, so the pointers after it remain null.
std::string Load(Libraries& libraries, Functions& functions) {
    std::string error;
    // The numbered names are those of the runtime libraries; the plain .so names usually come only
    // with development packages. Xinerama is not tried if libX11 fails to open.
    if (!(libraries.x11 = SharedLibrary::Open("libX11.so.6", error)) ||
        !(libraries.xinerama = SharedLibrary::Open("libXinerama.so.1", error)))
        return error;
// #name makes the text to look up, and functions.name is the member that receives the address. The
// macro returns from the function around it, so it works only inside Load.
#define VELK_FIND_X11(name) \
    if (!libraries.x11->Find(#name, functions.name, error)) return error;
#define VELK_FIND_XINERAMA(name) \
    if (!libraries.xinerama->Find(#name, functions.name, error)) return error;
    // The lists that declared the members are expanded again here, so a name added to a list gets
    // its pointer and its lookup together. Its forwarder still has to be written by hand below.
    VELK_X11_FUNCTIONS(VELK_FIND_X11)
    VELK_XINERAMA_FUNCTIONS(VELK_FIND_XINERAMA)
#undef VELK_FIND_XINERAMA
#undef VELK_FIND_X11
    return {};
}

Libraries libraries;
// The forwarders read this table without checking it; Load is what writes it.
Functions xlib;

}  // namespace

// Loading happens once, on the first call, and a concurrent first call waits for it. Later calls
// repeat the same outcome, so a failed load is not tried again.
bool OpenXlib(std::string& error) {
    static const std::string failure = Load(libraries, xlib);
    // Assigned on success too, which clears whatever text the caller had in it.
    error = failure;
    return failure.empty();
}

}  // namespace velk::x11

// The forwarders, with Xlib's own declarations: the compiler rejects one
// whose parameters differ from the library's.
using velk::x11::xlib;

extern "C" {

// Inside each forwarder, xlib.name is the table's member and not the global function, so the call
// goes to the library and does not recurse.
int XClearWindow(Display* d, Window w) { return xlib.XClearWindow(d, w); }
// UniqueDisplay names this function as a template argument, which must be known at build time; a
// pointer found at run time could not be used there.
int XCloseDisplay(Display* d) { return xlib.XCloseDisplay(d); }
int XCopyArea(Display* d, Drawable from, Drawable to, GC gc, int fromX, int fromY,
              unsigned width, unsigned height, int toX, int toY) {
    return xlib.XCopyArea(d, from, to, gc, fromX, fromY, width, height, toX, toY);
}
Pixmap XCreateBitmapFromData(Display* d, Drawable on, const char* bits, unsigned width,
                             unsigned height) {
    return xlib.XCreateBitmapFromData(d, on, bits, width, height);
}
GC XCreateGC(Display* d, Drawable on, unsigned long mask, XGCValues* values) {
    return xlib.XCreateGC(d, on, mask, values);
}
XImage* XCreateImage(Display* d, Visual* visual, unsigned depth, int format, int offset,
                     char* data, unsigned width, unsigned height, int pad, int bytesPerLine) {
    return xlib.XCreateImage(d, visual, depth, format, offset, data, width, height, pad,
                             bytesPerLine);
}
Pixmap XCreatePixmap(Display* d, Drawable on, unsigned width, unsigned height, unsigned depth) {
    return xlib.XCreatePixmap(d, on, width, height, depth);
}
Cursor XCreatePixmapCursor(Display* d, Pixmap source, Pixmap mask, XColor* foreground,
                           XColor* background, unsigned x, unsigned y) {
    return xlib.XCreatePixmapCursor(d, source, mask, foreground, background, x, y);
}
Window XCreateWindow(Display* d, Window parent, int x, int y, unsigned width, unsigned height,
                     unsigned border, int depth, unsigned windowClass, Visual* visual,
                     unsigned long mask, XSetWindowAttributes* attributes) {
    return xlib.XCreateWindow(d, parent, x, y, width, height, border, depth, windowClass, visual,
                              mask, attributes);
}
int XDefineCursor(Display* d, Window w, Cursor cursor) { return xlib.XDefineCursor(d, w, cursor); }
int XDestroyWindow(Display* d, Window w) { return xlib.XDestroyWindow(d, w); }
int XFillRectangles(Display* d, Drawable on, GC gc, XRectangle* rectangles, int count) {
    return xlib.XFillRectangles(d, on, gc, rectangles, count);
}
int XFlush(Display* d) { return xlib.XFlush(d); }
// ListMonitors hands this function's address to a unique_ptr as its deleter, so the library's
// XFree is reached through here.
int XFree(void* data) { return xlib.XFree(data); }
int XFreeCursor(Display* d, Cursor cursor) { return xlib.XFreeCursor(d, cursor); }
int XFreeGC(Display* d, GC gc) { return xlib.XFreeGC(d, gc); }
int XFreePixmap(Display* d, Pixmap pixmap) { return xlib.XFreePixmap(d, pixmap); }
int XGetErrorText(Display* d, int code, char* text, int length) {
    return xlib.XGetErrorText(d, code, text, length);
}
// A zero status means failure, which PreviewPane tests for beside its error trap.
Status XGetWindowAttributes(Display* d, Window w, XWindowAttributes* attributes) {
    return xlib.XGetWindowAttributes(d, w, attributes);
}
int XGrabKeyboard(Display* d, Window w, Bool ownerEvents, int pointerMode, int keyboardMode,
                  Time time) {
    return xlib.XGrabKeyboard(d, w, ownerEvents, pointerMode, keyboardMode, time);
}
int XGrabPointer(Display* d, Window w, Bool ownerEvents, unsigned eventMask, int pointerMode,
                 int keyboardMode, Window confineTo, Cursor cursor, Time time) {
    return xlib.XGrabPointer(d, w, ownerEvents, eventMask, pointerMode, keyboardMode, confineTo,
                             cursor, time);
}
KeySym XLookupKeysym(XKeyEvent* event, int index) { return xlib.XLookupKeysym(event, index); }
int XMapRaised(Display* d, Window w) { return xlib.XMapRaised(d, w); }
int XMoveResizeWindow(Display* d, Window w, int x, int y, unsigned width, unsigned height) {
    return xlib.XMoveResizeWindow(d, w, x, y, width, height);
}
// Blocks while no event is queued, whereas XPending returns the number of events waiting.
int XNextEvent(Display* d, XEvent* event) { return xlib.XNextEvent(d, event); }
// ErrorTrap compares this number with LastKnownRequestProcessed, a macro that reads the Display
// itself and so needs no forwarder.
unsigned long XNextRequest(Display* d) { return xlib.XNextRequest(d); }
Display* XOpenDisplay(const char* name) { return xlib.XOpenDisplay(name); }
int XPending(Display* d) { return xlib.XPending(d); }
int XPutImage(Display* d, Drawable on, GC gc, XImage* image, int fromX, int fromY, int toX,
              int toY, unsigned width, unsigned height) {
    return xlib.XPutImage(d, on, gc, image, fromX, fromY, toX, toY, width, height);
}
Bool XQueryPointer(Display* d, Window w, Window* root, Window* child, int* rootX, int* rootY,
                   int* x, int* y, unsigned* mask) {
    return xlib.XQueryPointer(d, w, root, child, rootX, rootY, x, y, mask);
}
int XReparentWindow(Display* d, Window w, Window parent, int x, int y) {
    return xlib.XReparentWindow(d, w, parent, x, y);
}
int XSelectInput(Display* d, Window w, long mask) { return xlib.XSelectInput(d, w, mask); }
// The previous handler must be passed back: ErrorTrap keeps it and reinstates it when the trap
// closes.
XErrorHandler XSetErrorHandler(XErrorHandler handler) { return xlib.XSetErrorHandler(handler); }
int XSetForeground(Display* d, GC gc, unsigned long pixel) {
    return xlib.XSetForeground(d, gc, pixel);
}
XIOErrorHandler XSetIOErrorHandler(XIOErrorHandler handler) {
    return xlib.XSetIOErrorHandler(handler);
}
int XSetWindowBackground(Display* d, Window w, unsigned long pixel) {
    return xlib.XSetWindowBackground(d, w, pixel);
}
int XStoreName(Display* d, Window w, const char* name) { return xlib.XStoreName(d, w, name); }
int XSync(Display* d, Bool discard) { return xlib.XSync(d, discard); }
int XUngrabKeyboard(Display* d, Time time) { return xlib.XUngrabKeyboard(d, time); }
int XUngrabPointer(Display* d, Time time) { return xlib.XUngrabPointer(d, time); }

Bool XineramaIsActive(Display* d) { return xlib.XineramaIsActive(d); }
// The caller frees the array with XFree, which comes from libX11 and not from this function's
// library.
XineramaScreenInfo* XineramaQueryScreens(Display* d, int* count) {
    return xlib.XineramaQueryScreens(d, count);
}

}  // extern "C"
