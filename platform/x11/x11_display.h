// The program's one connection to the X server and what every window of it
// shares: the screen, its visual and pixel layout, the built-in pictures in
// that layout, and the empty pointer shape that hides the pointer.
#pragma once


#include <memory>
#include <optional>
#include <string>

#include "platform/x11/xlib.h"
#include "platform/x11/pixel_format.h"
#include "platform/x11/server_pixmap.h"
#include "platform/x11/x_owners.h"

namespace velk::x11 {

class X11Display {
public:
    // Connects to $DISPLAY. Nothing, and the reason, when there is no
    // server there or its screen is not a TrueColor one.
    static std::unique_ptr<X11Display> Open(std::string& error);

    Display* Get() const { return display_.get(); }
    int Screen() const { return screen_; }
    Window Root() const { return root_; }
    Visual* ScreenVisual() const { return visual_; }
    int Depth() const { return depth_; }
    const PixelFormat& Format() const { return format_; }
    // The empty pointer shape, made on first use: only the saver hides the
    // pointer, and making the shape has Xlib load its cursor support, which
    // would cost a preview milliseconds before its first frame.
    Cursor BlankCursor();
    PictureCache& Pictures() { return *pictures_; }

    // The pixel of a colour value 0x00BBGGRR on this screen.
    unsigned long Pixel(int32_t color) const;

private:
    X11Display() = default;

    // The connection goes last: every resource below is freed on it.
    UniqueDisplay display_;
    int screen_ = 0;
    Window root_ = 0;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    PixelFormat format_;
    UniqueCursor blankCursor_;
    std::unique_ptr<PictureCache> pictures_;
};

}  // namespace velk::x11
