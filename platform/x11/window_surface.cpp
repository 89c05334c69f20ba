#include "platform/x11/window_surface.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace velk::x11 {
namespace {

XRectangle Rectangle(int left, int top, int width, int height) {
    // X rectangles are 16-bit; a picture is never placed beyond them.
    auto clamp16 = [](int v, int low, int high) { return v < low ? low : v > high ? high : v; };
    return XRectangle{static_cast<short>(clamp16(left, SHRT_MIN, SHRT_MAX)),
                      static_cast<short>(clamp16(top, SHRT_MIN, SHRT_MAX)),
                      static_cast<unsigned short>(clamp16(width, 0, USHRT_MAX)),
                      static_cast<unsigned short>(clamp16(height, 0, USHRT_MAX))};
}

// The window's GC. A copy from a pixmap never finds its source hidden, so
// the server is told not to answer each copy with a NoExpose event, which
// would only wake the event loop.
GC MakeGc(Display* display, Window window) {
    XGCValues values{};
    values.graphics_exposures = False;
    return XCreateGC(display, window, GCGraphicsExposures, &values);
}

}  // namespace

WindowSurface::WindowSurface(Display* display, Window window)
    : display_(display),
      window_(window),
      gc_(display, MakeGc(display, window)),
      damage_(XCreateRegion()) {}

void WindowSurface::Damage(int left, int top, int width, int height) {
    if (width <= 0 || height <= 0) return;
    XRectangle rectangle = Rectangle(left, top, width, height);
    XUnionRectWithRegion(&rectangle, damage_.get(), damage_.get());
}

bool WindowSurface::Damaged() const { return !XEmptyRegion(damage_.get()); }

void WindowSurface::Paint(PictureCache& pictures, unsigned long backgroundPixel,
                          std::span<const ShownPicture> shown) {
    if (!Damaged()) return;
    // The background first, where no picture lies: it needs nothing made,
    // so it is on the screen before a picture shown for the first time is
    // decoded. No pixel is drawn twice: the two parts do not overlap.
    UniqueRegion background(XCreateRegion());
    XUnionRegion(damage_.get(), background.get(), background.get());
    std::vector<const ShownPicture*> toDraw;
    for (const ShownPicture& picture : shown) {
        XRectangle area = Rectangle(picture.left, picture.top, picture.width, picture.height);
        UniqueRegion pictureArea(XCreateRegion());
        XUnionRectWithRegion(&area, pictureArea.get(), pictureArea.get());
        UniqueRegion drawn(XCreateRegion());
        XIntersectRegion(pictureArea.get(), damage_.get(), drawn.get());
        if (XEmptyRegion(drawn.get())) continue;
        toDraw.push_back(&picture);
        XSubtractRegion(background.get(), pictureArea.get(), background.get());
    }
    if (!XEmptyRegion(background.get())) {
        XRectangle box;
        XClipBox(background.get(), &box);
        XSetRegion(display_, gc_.get(), background.get());
        XSetForeground(display_, gc_.get(), backgroundPixel);
        XFillRectangle(display_, window_, gc_.get(), box.x, box.y, box.width, box.height);
        const bool making = std::any_of(toDraw.begin(), toDraw.end(), [&](const ShownPicture* p) {
            return !pictures.Has(p->picture);
        });
        if (making) XFlush(display_);
    }

    XSetRegion(display_, gc_.get(), damage_.get());
    for (const ShownPicture* picture : toDraw) {
        const ServerPixmap& image = pictures.Get(picture->picture);
        // The control's size, which is the picture's; the GC's clip keeps
        // the drawing inside the damaged area.
        const int width = std::min(picture->width, image.Width());
        const int height = std::min(picture->height, image.Height());
        image.Draw(window_, gc_.get(), 0, 0, width, height, picture->left, picture->top);
    }
    XSetClipMask(display_, gc_.get(), kNone);
    damage_.reset(XCreateRegion());
}

}  // namespace velk::x11
