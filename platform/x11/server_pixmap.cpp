#include "platform/x11/server_pixmap.h"

#include <bit>
#include <cstdint>
#include <memory>

namespace velk::x11 {
namespace {

// An XImage over pixels the caller owns: Xlib must not free them.
struct ImageDestroyer {
    void operator()(XImage* image) const {
        image->data = nullptr;
        XDestroyImage(image);
    }
};
using UniqueImage = std::unique_ptr<XImage, ImageDestroyer>;

}  // namespace

ServerPixmap::ServerPixmap(const ImageTarget& target, const RgbPicture& picture)
    : display_(target.display), width_(picture.width), height_(picture.height) {
    const auto width = static_cast<unsigned>(width_);
    const auto height = static_cast<unsigned>(height_);
    pixmap_ = UniquePixmap(display_, XCreatePixmap(display_, target.root, width, height,
                                                   static_cast<unsigned>(target.depth)));
    UniqueImage image(XCreateImage(display_, target.visual, static_cast<unsigned>(target.depth),
                                   ZPixmap, 0, nullptr, width, height, 32, 0));
    // Every byte is written below, so none is cleared first.
    const auto pixels =
        std::make_unique_for_overwrite<char[]>(static_cast<size_t>(image->bytes_per_line) * height);
    image->data = pixels.get();

    const PixelPacker packer(target.format);
    const uint8_t* rgb = picture.rgb.data();
    // The usual layout (32 bits a pixel in this machine's byte order) is
    // written directly; XPutPixel, which serves every other one, costs a
    // call per pixel.
    const bool direct = image->bits_per_pixel == 32 &&
                        image->byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image->data + static_cast<size_t>(y) * image->bytes_per_line);
        for (int x = 0; x < width_; ++x, rgb += 3) {
            const uint32_t pixel = packer.Pack(rgb[0], rgb[1], rgb[2]);
            if (direct) row[x] = pixel;
            else XPutPixel(image.get(), x, y, pixel);
        }
    }
    const UniqueGc gc(display_, XCreateGC(display_, pixmap_.get(), 0, nullptr));
    XPutImage(display_, pixmap_.get(), gc.get(), image.get(), 0, 0, 0, 0, width, height);
}

void ServerPixmap::Draw(Drawable drawable, GC gc, int x, int y, int w, int h, int toX,
                        int toY) const {
    XCopyArea(display_, pixmap_.get(), drawable, gc, x, y, static_cast<unsigned>(w),
              static_cast<unsigned>(h), toX, toY);
}

}  // namespace velk::x11
