// What one window needs repainted, and the repaint itself: the pictures on
// show where they lie, the background colour everywhere else in the damaged
// area. Every damaged pixel is drawn once, straight into the window, so
// nothing flickers and no off-screen copy of the window is needed.
#pragma once


#include <span>
#include <string>

#include "platform/x11/xlib.h"
#include "platform/x11/server_pixmap.h"
#include "platform/x11/x_owners.h"

namespace velk::x11 {

// A picture on show: where it lies in the window's pixels, and which one.
struct ShownPicture {
    int left, top, width, height;
    std::string picture;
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
    UniqueRegion damage_;
};

}  // namespace velk::x11
