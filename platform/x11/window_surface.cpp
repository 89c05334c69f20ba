#include "platform/x11/window_surface.h"

#include <algorithm>
#include <climits>

namespace velk::x11 {
namespace {

// X coordinates are 16-bit: the damage is kept to where a window can have
// pixels, so that every piece of it fits an X rectangle.
constexpr forms::Rect kDrawable{0, 0, SHRT_MAX, SHRT_MAX};

XRectangle ToX(const forms::Rect& r) {
    return XRectangle{static_cast<short>(r.left), static_cast<short>(r.top),
                      static_cast<unsigned short>(r.Width()),
                      static_cast<unsigned short>(r.Height())};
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
    : display_(display), window_(window), gc_(display, MakeGc(display, window)) {
    // Made once, for the same reason as the damage's own buffers.
    background_.reserve(DamageArea::kMostRectangles);
    scratch_.reserve(DamageArea::kMostRectangles);
    fill_.reserve(DamageArea::kMostRectangles);
}

void WindowSurface::Damage(int left, int top, int width, int height) {
    if (width <= 0 || height <= 0) return;
    const long right = static_cast<long>(left) + width, bottom = static_cast<long>(top) + height;
    damage_.Add(Intersection(
        {left, top, static_cast<int>(std::min<long>(right, INT_MAX)),
         static_cast<int>(std::min<long>(bottom, INT_MAX))},
        kDrawable));
}

bool WindowSurface::Damaged() const { return !damage_.Empty(); }

void WindowSurface::Paint(PictureCache& pictures, unsigned long backgroundPixel,
                          std::span<const ShownPicture> shown) {
    if (!Damaged()) return;
    // The background first, where no picture lies: it needs nothing made,
    // so it is on the screen before a picture shown for the first time is
    // decoded. No pixel is drawn twice: the damage is disjoint rectangles,
    // the background's part of it excludes every picture, and each picture
    // is copied piece by piece, cut to those rectangles, so no clip is set.
    toDraw_.clear();
    holes_.clear();
    for (const ShownPicture& picture : shown) {
        if (!damage_.Meets(picture.bounds)) continue;
        toDraw_.push_back(&picture);
        holes_.push_back(picture.bounds);
    }
    Subtract(damage_.Rectangles(), holes_, background_, scratch_);
    if (!background_.empty()) {
        fill_.clear();
        for (const forms::Rect& piece : background_) fill_.push_back(ToX(piece));
        XSetForeground(display_, gc_.get(), backgroundPixel);
        XFillRectangles(display_, window_, gc_.get(), fill_.data(), static_cast<int>(fill_.size()));
        const bool making = std::any_of(toDraw_.begin(), toDraw_.end(), [&](const ShownPicture* p) {
            return !pictures.Has(p->picture);
        });
        if (making) XFlush(display_);
    }

    for (const ShownPicture* picture : toDraw_) {
        const ServerPixmap& image = pictures.Get(picture->picture);
        // The control's size, which is the picture's.
        const forms::Rect& at = picture->bounds;
        const forms::Rect drawn{at.left, at.top, at.left + std::min(at.Width(), image.Width()),
                                at.top + std::min(at.Height(), image.Height())};
        // A picture wholly inside the damage (where a tick put it) is one
        // copy; the damage's rectangles split it only where it is cut.
        if (Covers(damage_.Rectangles(), drawn)) {
            image.Draw(window_, gc_.get(), 0, 0, drawn.Width(), drawn.Height(), drawn.left,
                       drawn.top);
            continue;
        }
        for (const forms::Rect& damaged : damage_.Rectangles()) {
            const forms::Rect piece = Intersection(drawn, damaged);
            if (piece.Empty()) continue;
            image.Draw(window_, gc_.get(), piece.left - at.left, piece.top - at.top, piece.Width(),
                       piece.Height(), piece.left, piece.top);
        }
    }
    toDraw_.clear();
    damage_.Clear();
}

}  // namespace velk::x11
