// A decoded picture as a wl_shm buffer for an output of one integer scale:
// each pixel repeated scale x scale times, so that the compositor shows it
// at its logical size by copying the buffer as it is, never blurred. Made
// once and kept while the picture may be shown again.
#pragma once

#include <cstdint>
#include <string>

#include "platform/picture.h"
#include "platform/wayland/wayland_owner.h"

namespace velk::wayland {

class PictureBuffer {
public:
    // An empty buffer (false) when the shared memory cannot be had or the
    // size is too large for a buffer.
    PictureBuffer(wl_shm* shm, const forms::Picture& picture, int32_t scale);
    // The built-in picture `name`, decoded: at scale 1 a row at a time on
    // to the shared memory, so that the client holds no more than a band of
    // it and never copies it again. Raises the program's error for a picture
    // that cannot be decoded (linux_common::DecodeEmbeddedPicture), at scale
    // 1 also when no shared memory can be had for it; empty when the memory
    // runs out later.
    PictureBuffer(wl_shm* shm, const std::string& name, int32_t scale);

    explicit operator bool() const { return static_cast<bool>(buffer_); }
    wl_buffer* Get() const { return buffer_.get(); }
    int32_t Scale() const { return scale_; }
    // The size it shows at, in logical pixels: the picture's own.
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

private:
    // The buffer of a decoded picture, at scale_.
    void Make(wl_shm* shm, const forms::Picture& picture);

    Owned<wl_buffer> buffer_;
    int32_t scale_;
    int32_t width_ = 0, height_ = 0;
};

}  // namespace velk::wayland
