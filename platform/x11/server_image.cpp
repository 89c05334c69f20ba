#include "platform/x11/server_image.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <cstdint>

#include "platform/x11/x_errors.h"

namespace velk::x11 {

ServerImage::ServerImage(ImageTarget& target, const RgbPicture& picture)
    : display_(target.display), width_(picture.width), height_(picture.height) {
    if (!(target.sharedMemory && TryShared(target))) MakePlain(target);
    const uint8_t* rgb = picture.rgb.data();
    // The usual layout (32 bits a pixel in this machine's byte order) is
    // written directly; XPutPixel, which serves every other one, costs a
    // call per pixel, which a picture converted at every tick notices.
    const bool direct = image_->bits_per_pixel == 32 &&
                        image_->byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image_->data + static_cast<size_t>(y) * image_->bytes_per_line);
        for (int x = 0; x < width_; ++x, rgb += 3) {
            const uint32_t pixel = PackPixel(target.format, rgb[0], rgb[1], rgb[2]);
            if (direct) row[x] = pixel;
            else XPutPixel(image_, x, y, pixel);
        }
    }
}

bool ServerImage::TryShared(ImageTarget& target) {
    image_ = XShmCreateImage(display_, target.visual, static_cast<unsigned>(target.depth),
                             ZPixmap, nullptr, &segment_, static_cast<unsigned>(width_),
                             static_cast<unsigned>(height_));
    if (image_ == nullptr) return false;
    const size_t bytes = static_cast<size_t>(image_->bytes_per_line) * height_;
    segment_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment_.shmid >= 0) {
        segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
        segment_.readOnly = True;
        if (segment_.shmaddr != reinterpret_cast<char*>(-1)) {
            ErrorTrap trap(display_);
            shared_ = XShmAttach(display_, &segment_) && !trap.Failed();
        }
        // Marked for removal at once: the segment goes when the server and
        // this process have let go of it, however the process ends.
        shmctl(segment_.shmid, IPC_RMID, nullptr);
    }
    if (shared_) return true;

    if (segment_.shmaddr != nullptr && segment_.shmaddr != reinterpret_cast<char*>(-1)) {
        shmdt(segment_.shmaddr);
    }
    image_->data = nullptr;
    XDestroyImage(image_);
    image_ = nullptr;
    target.sharedMemory = false;
    return false;
}

void ServerImage::MakePlain(const ImageTarget& target) {
    image_ = XCreateImage(display_, target.visual, static_cast<unsigned>(target.depth), ZPixmap,
                          0, nullptr, static_cast<unsigned>(width_),
                          static_cast<unsigned>(height_), 32, 0);
    plainPixels_.resize(static_cast<size_t>(image_->bytes_per_line) * height_);
    image_->data = plainPixels_.data();
}

ServerImage::~ServerImage() {
    if (shared_) {
        XShmDetach(display_, &segment_);
        // The server must have let go before the memory goes.
        XSync(display_, False);
        shmdt(segment_.shmaddr);
    }
    // The pixels are not Xlib's to free: the segment or the vector owns them.
    image_->data = nullptr;
    XDestroyImage(image_);
}

void ServerImage::Put(Drawable drawable, GC gc, int x, int y, int w, int h, int toX,
                      int toY) const {
    if (shared_) {
        XShmPutImage(display_, drawable, gc, image_, x, y, toX, toY, static_cast<unsigned>(w),
                     static_cast<unsigned>(h), False);
    } else {
        XPutImage(display_, drawable, gc, image_, x, y, toX, toY, static_cast<unsigned>(w),
                  static_cast<unsigned>(h));
    }
}

}  // namespace velk::x11
