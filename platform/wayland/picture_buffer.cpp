#include "platform/wayland/picture_buffer.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "platform/linux/picture_cache.h"
#include "platform/linux/row_band.h"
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
    std::optional<ShmPixels> memory;
    std::optional<linux_common::RowBand> band;
    linux_common::DecodeEmbeddedPictureInto(name, [&](int width, int height, int row) -> uint32_t* {
        if (row == 0) {
            width_ = width;
            height_ = height;
            memory.emplace(width, height);
            if (!*memory) return nullptr;
            band.emplace(width, height, [&](int first, std::span<const uint32_t> rows) {
                return memory->Write(first, rows);
            });
        }
        return band->NextRow();
    });
    if (band->Finish()) buffer_ = memory->MakeBuffer(shm);
}

void PictureBuffer::Make(wl_shm* shm, const forms::Picture& picture) {
    width_ = picture.width;
    height_ = picture.height;
    const auto size = BufferSizeAt(picture.width, picture.height, scale_);
    if (!size) return;
    // At scale 1 the decoder's rows are the buffer's as they are.
    if (scale_ == 1) {
        buffer_ = MakeShmBuffer(shm, picture.words, size->width, size->height);
    } else {
        buffer_ = MakeShmBuffer(shm, ScaledWords(picture, scale_), size->width, size->height);
    }
}

}  // namespace velk::wayland
