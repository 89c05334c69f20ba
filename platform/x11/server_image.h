// A decoded picture in the X server's pixel layout, ready to be drawn into
// a window: in a shared-memory segment when the server offers that (the
// pixels are not copied through the socket at every draw), in plain memory
// otherwise.
#pragma once


#include <memory>
#include <vector>

#include "platform/x11/xlib.h"
#include "platform/x11/jpeg_picture.h"
#include "platform/x11/pixel_format.h"

namespace velk::x11 {

// What the images of one connection are made for: the visual of the
// windows they are drawn into, and whether shared memory works.
struct ImageTarget {
    Display* display;
    Visual* visual;
    int depth;
    PixelFormat format;
    bool sharedMemory;  // set false once an attach has failed
};

class ServerImage {
public:
    // Converts the picture. With target.sharedMemory it tries a segment
    // first; a server that cannot attach it (a remote one) clears the flag
    // so that later images go plain at once.
    ServerImage(ImageTarget& target, const RgbPicture& picture);
    ~ServerImage();
    ServerImage(const ServerImage&) = delete;
    ServerImage& operator=(const ServerImage&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Shared() const { return shared_; }

    // Draws the part (x, y, w, h) of the picture at (toX, toY).
    void Put(Drawable drawable, GC gc, int x, int y, int w, int h, int toX, int toY) const;

private:
    bool TryShared(ImageTarget& target);
    void MakePlain(const ImageTarget& target);

    Display* display_;
    int width_, height_;
    XImage* image_ = nullptr;
    XShmSegmentInfo segment_{};
    bool shared_ = false;
    std::vector<char> plainPixels_;
};

}  // namespace velk::x11
