/*
 * Puts decoded pictures into server pixmaps and copies them from there into windows. The target's
 * layout is probed when the cache is made, and the answer picks the route: bands of decoded words
 * sent unchanged, or a whole RGB picture repacked for the visual and sent at once. On both routes
 * the pixmap comes first, because the upload GC is created on it and the rows are sent into it.
 */
#include "platform/x11/server_pixmap.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <variant>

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

// An image header over no pixels yet, in the target's layout.
UniqueImage MakeImage(const ImageTarget& target, int width, int height) {
    // A row length of 0 lets Xlib work it out from the width, padded to 32 bits. At 32 bits a
    // pixel that leaves no gap between rows, which the band upload relies on.
    return UniqueImage(XCreateImage(target.display, target.visual,
                                    static_cast<unsigned>(target.depth), ZPixmap, 0, nullptr,
                                    static_cast<unsigned>(width), static_cast<unsigned>(height),
                                    32, 0));
}

// Whether each pixel of the image is one 32-bit word in this machine's
// byte order, so that a row is an array of words.
bool HoldsWords(const XImage& image) {
    constexpr int kNativeByteOrder =
        std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    return image.bits_per_pixel == 32 && image.byte_order == kNativeByteOrder;
}

}  // namespace

bool ServerPixmap::TakesWords(const ImageTarget& target) {
    // The probe never gets pixels: the pixel size and byte order in its header already follow from
    // the target's depth and connection.
    const UniqueImage probe = MakeImage(target, 1, 1);
    return probe && HoldsWords(*probe) && target.format.redMask == 0xFF0000 &&
           target.format.greenMask == 0x00FF00 && target.format.blueMask == 0x0000FF;
}

ServerPixmap::ServerPixmap(const ImageTarget& target, int width, int height)
    : display_(target.display) {
    MakePixmap(target, width, height);
}

void ServerPixmap::MakePixmap(const ImageTarget& target, int width, int height) {
    width_ = width;
    height_ = height;
    pixmap_ = UniquePixmap(display_, XCreatePixmap(display_, target.root,
                                                   static_cast<unsigned>(width_),
                                                   static_cast<unsigned>(height_),
                                                   static_cast<unsigned>(target.depth)));
}

UniqueGc ServerPixmap::UploadGc() const {
    return UniqueGc(display_, XCreateGC(display_, pixmap_.get(), 0, nullptr));
}

ServerPixmap::ServerPixmap(const ImageTarget& target, const std::string& name)
    : display_(target.display) {
    // Declared out here because the band callback holds it by reference and still needs it after
    // the size callback has returned.
    UniqueGc gc;
    linux_common::DecodeEmbeddedPictureInBands(
        name, [&](int width, int height) -> linux_common::RowBand::Send {
            MakePixmap(target, width, height);
            gc = UploadGc();
            // This runs after the size callback has returned, so it uses the width_ member; the
            // width and height parameters are gone by then.
            return [&](int first, std::span<const uint32_t> rows) {
                UniqueImage image =
                    MakeImage(target, width_, static_cast<int>(rows.size()) / width_);
                if (!image) return false;
                // The band's words are the image's rows; Xlib only reads them.
                image->data = reinterpret_cast<char*>(const_cast<uint32_t*>(rows.data()));
                // XPutImage has taken its copy of the pixels when it returns, so the band's memory
                // need not outlive this call. A band with first = 16 lands at row 16 of the
                // pixmap.
                Upload(*image, gc.get(), first);
                return true;
            };
        });
}

ServerPixmap::ServerPixmap(const ImageTarget& target, const RgbPicture& picture)
    : ServerPixmap(target, picture.width, picture.height) {
    UniqueImage image = MakeImage(target, width_, height_);
    // Every byte is written below, so none is cleared first.
    const auto pixels = std::make_unique_for_overwrite<char[]>(
        static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(height_));
    // The buffer is freed before the image header, whose deleter just drops the pointer without
    // reading through it.
    image->data = pixels.get();

    const PixelPacker packer(target.format);
    const uint8_t* rgb = picture.rgb.data();
    // Words are written directly; XPutPixel, which serves every other
    // layout, costs a call per pixel.
    const bool direct = HoldsWords(*image);
    for (int y = 0; y < height_; ++y) {
        // Steps by bytes_per_line, since rows can carry padding: 3 pixels of 16 bits take 6 bytes
        // but fill 8. The word pointer is used only when direct is set.
        auto* row = reinterpret_cast<uint32_t*>(image->data + static_cast<size_t>(y) * image->bytes_per_line);
        for (int x = 0; x < width_; ++x, rgb += 3) {
            const uint32_t pixel = packer.Pack(rgb[0], rgb[1], rgb[2]);
            if (direct) row[x] = pixel;
            else XPutPixel(image.get(), x, y, pixel);
        }
    }
    // The temporary GC lives until the end of this statement, so it outlasts the upload.
    Upload(*image, UploadGc().get());
}

void ServerPixmap::Upload(XImage& image, GC gc, int first) {
    XPutImage(display_, pixmap_.get(), gc, &image, 0, 0, 0, first,
              static_cast<unsigned>(image.width), static_cast<unsigned>(image.height));
}

void ServerPixmap::Draw(Drawable drawable, GC gc, int x, int y, int w, int h, int toX,
                        int toY) const {
    // XCopyArea needs source and destination of equal depth, hence a pixmap made with the target's
    // depth.
    XCopyArea(display_, pixmap_.get(), drawable, gc, x, y, static_cast<unsigned>(w),
              static_cast<unsigned>(h), toX, toY);
}

std::unique_ptr<PictureCache> MakePictureCache(const ImageTarget& target) {
    if (ServerPixmap::TakesWords(target)) {
        // The target is captured by value: pictures are made later, when the caller's ImageTarget
        // may be gone.
        return std::make_unique<PictureCache>([target](const std::string& name) {
            return std::make_unique<ServerPixmap>(target, name);
        });
    }
    return std::make_unique<PictureCache>(
        linux_common::PictureLayout::Rgb, [target](const linux_common::DecodedPicture& decoded) {
            // std::get throws if the variant holds another type, so this must match the Rgb layout
            // requested above.
            return std::make_unique<ServerPixmap>(target, std::get<RgbPicture>(decoded));
        });
}

}  // namespace velk::x11
