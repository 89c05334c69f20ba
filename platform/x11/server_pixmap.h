// A decoded picture held by the X server as a pixmap of the windows' depth:
// converted and sent once, then drawn by the server from its own copy, so a
// repaint sends no pixels and the program keeps none.
#pragma once

#include <memory>
#include <string>

#include "platform/x11/xlib.h"
#include "platform/linux/jpeg_picture.h"
#include "platform/linux/picture_cache.h"
#include "platform/picture.h"
#include "platform/x11/pixel_format.h"
#include "platform/x11/x_owners.h"

namespace velk::x11 {

using linux_common::RgbPicture;

// What the pictures of one connection are made for: the screen (its root
// window) and the visual of the windows they are drawn into.
struct ImageTarget {
    Display* display;
    Window root;
    Visual* visual;
    int depth;
    PixelFormat format;
};

class ServerPixmap {
public:
    // Whether the target takes pictures as words (forms::Picture): a visual
    // of that layout, 32 bits a pixel in this machine's byte order.
    static bool TakesWords(const ImageTarget& target);

    // Decodes the built-in picture `name` on a target that takes words and
    // uploads it a band of rows at a time (linux_common::RowBand), so that
    // the program never holds the whole picture. Raises the program's error
    // for a picture that cannot be decoded.
    ServerPixmap(const ImageTarget& target, const std::string& name);
    // Converts the picture to the visual's layout and uploads it; the
    // converted pixels are freed before this returns.
    ServerPixmap(const ImageTarget& target, const RgbPicture& picture);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Draws the part (x, y, w, h) of the picture at (toX, toY).
    void Draw(Drawable drawable, GC gc, int x, int y, int w, int h, int toX, int toY) const;

private:
    ServerPixmap(const ImageTarget& target, int width, int height);
    void MakePixmap(const ImageTarget& target, int width, int height);
    // A GC for the uploads into the pixmap; drawing uses the window's.
    UniqueGc UploadGc() const;
    // Sends the image's pixels into the pixmap from row `first` on.
    void Upload(XImage& image, GC gc, int first = 0);

    Display* display_;
    int width_ = 0, height_ = 0;
    UniquePixmap pixmap_;
};

// The built-in pictures of one connection, each uploaded as a pixmap the
// first time a window shows it. On the usual visual the decoder writes the
// server's layout itself, a band of rows at a time; on any other the whole
// picture is decoded and converted before the upload.
using PictureCache = linux_common::PictureCache<ServerPixmap>;
std::unique_ptr<PictureCache> MakePictureCache(const ImageTarget& target);

}  // namespace velk::x11
