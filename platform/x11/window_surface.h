// What one window needs repainted, and the repaint itself: the pictures on
// show where they lie, the background colour everywhere else in the damaged
// area. Every damaged pixel is drawn once, straight into the window, so
// nothing flickers and no off-screen copy of the window is needed.
#pragma once


#include <span>
#include <string_view>
#include <vector>

#include "platform/x11/xlib.h"
#include "platform/x11/damage_area.h"
#include "platform/x11/server_pixmap.h"
#include "platform/x11/x_owners.h"

namespace velk::x11 {

// A picture on show: where it lies in the window's pixels, and which one.
struct ShownPicture {
    forms::Rect bounds;
    std::string_view picture;
};

class WindowSurface {
public:
    WindowSurface(Display* display, Window window);

    // Adds a rectangle to the damaged area; clipped to the window when drawn.
    void Damage(int left, int top, int width, int height);
    bool Damaged() const;

    // Repaints the damaged area and forgets it.
    void Paint(PictureCache& pictures, unsigned long backgroundPixel,
               std::span<const ShownPicture> shown);

private:
    Display* display_;
    Window window_;
    UniqueGc gc_;
    DamageArea damage_;
    // Kept from one paint to the next, so that a steady paint allocates
    // nothing.
    std::vector<const ShownPicture*> toDraw_;
    std::vector<forms::Rect> holes_, background_, scratch_;
    std::vector<XRectangle> fill_;
};

}  // namespace velk::x11
