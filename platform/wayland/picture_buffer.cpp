/*
 * Puts a picture's pixels into a shared-memory buffer in the constructor and keeps it with the
 * picture's logical size. A picture in memory goes through Make, as does a named one above scale
 * 1; at scale 1 the named one's rows go to shared memory as they are decoded. When no buffer comes
 * about, width_ and height_ may still be set, so only the bool tells.
 */
#include "platform/wayland/picture_buffer.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "platform/linux/picture_cache.h"
#include "platform/wayland/output_layout.h"
#include "platform/wayland/shm_buffer.h"

namespace velk::wayland {

PictureBuffer::PictureBuffer(wl_shm* shm, const forms::Picture& picture, int32_t scale)
    : scale_(std::max<int32_t>(scale, 1)) {
    Make(shm, picture);
}

PictureBuffer::PictureBuffer(wl_shm* shm, const std::string& name, int32_t scale)
    : scale_(std::max<int32_t>(scale, 1)) {
    if (scale_ != 1) {
        Make(shm, std::get<forms::Picture>(linux_common::DecodeEmbeddedPicture(
                      name, linux_common::PictureLayout::Words)));
        return;
    }
    // The size is known only once the decoder calls back with it, so the memory is made in there
    // and has to outlive the decoding.
    std::optional<ShmPixels> memory;
    const bool whole = linux_common::DecodeEmbeddedPictureInBands(
        name, [&](int width, int height) -> linux_common::RowBand::Send {
            width_ = width;
            height_ = height;
            memory.emplace(width, height);
            if (!*memory) return {};
            return [&](int first, std::span<const uint32_t> rows) {
                return memory->Write(first, rows);
            };
        });
    if (whole) buffer_ = memory->MakeBuffer(shm);
}

void PictureBuffer::Make(wl_shm* shm, const forms::Picture& picture) {
    width_ = picture.width;
    height_ = picture.height;
    const auto size = BufferSizeAt(picture.width, picture.height, scale_);
    // A refused size leaves buffer_ empty.
    if (!size) return;
    // At scale 1 the decoder's rows are the buffer's as they are.
    if (scale_ == 1) {
        buffer_ = MakeShmBuffer(shm, picture.words, size->width, size->height);
    } else {
        buffer_ = MakeShmBuffer(shm, ScaledWords(picture, scale_), size->width, size->height);
    }
}

}  // namespace velk::wayland
