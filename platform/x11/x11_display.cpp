/*
 * Opens the X connection, reads the default screen's root window, visual, depth and channel masks,
 * and builds the picture cache from them. Later steps use what earlier ones stored, so their order
 * matters. A missing server or a visual that is not TrueColor yields null and a reason in the
 * caller's string.
 */
#include "platform/x11/xlib.h"
#include "platform/x11/x11_display.h"


#include <cstdlib>

#include "platform/x11/x_errors.h"
#include "platform/x11/xlib_library.h"

namespace velk::x11 {
namespace {

// A 1 x 1 pointer with nothing drawn: X has no call to hide the pointer, a
// window shows this shape instead.
UniqueCursor MakeBlankCursor(Display* display, Window root) {
    static const char kNoBits[1] = {0};
    UniquePixmap bits(display, XCreateBitmapFromData(display, root, kNoBits, 1, 1));
    XColor black{};
    // The same bitmap is shape and mask; zero mask bits are transparent, so black never shows. The
    // cursor stays valid once the bitmap is freed.
    return UniqueCursor(display,
                        XCreatePixmapCursor(display, bits.get(), bits.get(), &black, &black, 0, 0));
}

}  // namespace

std::unique_ptr<X11Display> X11Display::Open(std::string& error) {
    if (!OpenXlib(error)) return nullptr;
    // Read just for the message below; XOpenDisplay(nullptr) looks up DISPLAY itself.
    const char* name = std::getenv("DISPLAY");
    std::unique_ptr<X11Display> x(new X11Display());
    x->display_.reset(XOpenDisplay(nullptr));
    if (!x->display_) {
        error = name && *name ? "cannot open the X display \"" + std::string(name) + "\""
                              : std::string("cannot open an X display: DISPLAY is not set");
        return nullptr;
    }
    InstallErrorHandlers();
    Display* display = x->display_.get();
    x->screen_ = DefaultScreen(display);
    x->root_ = RootWindow(display, x->screen_);
    x->visual_ = DefaultVisual(display, x->screen_);
    x->depth_ = DefaultDepth(display, x->screen_);
    if (x->visual_->c_class != TrueColor) {
        error = "the X screen's default visual is not TrueColor; velk draws only on TrueColor "
                "screens";
        return nullptr;
    }
    x->format_ = {static_cast<uint32_t>(x->visual_->red_mask),
                  static_cast<uint32_t>(x->visual_->green_mask),
                  static_cast<uint32_t>(x->visual_->blue_mask)};
    // Comes last because the target copies the fields set above; masks filled in later would not
    // reach the cache.
    x->pictures_ =
        MakePictureCache(ImageTarget{display, x->root_, x->visual_, x->depth_, x->format_});
    return x;
}

Cursor X11Display::BlankCursor() {
    if (!blankCursor_) blankCursor_ = MakeBlankCursor(display_.get(), root_);
    return blankCursor_.get();
}

unsigned long X11Display::Pixel(int32_t color) const { return PackColor(format_, color); }

}  // namespace velk::x11
