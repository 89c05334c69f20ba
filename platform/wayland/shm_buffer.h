// wl_shm buffers of 32-bit XRGB pixels, written once: the compositor keeps
// reading them from the shared memory, and the client never copies them
// again.
#pragma once

#include <cstdint>
#include <span>

#include "platform/wayland/unique_fd.h"
#include "platform/wayland/wayland_owner.h"

namespace velk::wayland {

// Shared memory for one buffer's pixels, mapped so that the client writes
// them in place (a decoder its rows), then handed to the compositor.
class ShmPixels {
public:
    // `width` x `height` words 0x00RRGGBB, rows top to bottom without
    // padding; no memory (Words() empty) when it cannot be had or the size
    // is too large for a buffer.
    ShmPixels(int32_t width, int32_t height);
    ~ShmPixels();
    ShmPixels(const ShmPixels&) = delete;
    ShmPixels& operator=(const ShmPixels&) = delete;

    std::span<uint32_t> Words() const { return {words_, size_}; }
    // The buffer over the memory; nothing (an empty owner) without memory.
    // The memory stays the buffer's when this object goes.
    Owned<wl_buffer> MakeBuffer(wl_shm* shm) const;

private:
    int32_t width_, height_;
    UniqueFd memory_;
    uint32_t* words_ = nullptr;
    size_t size_ = 0;
};

// A buffer of a copy of `pixels`, `width` x `height` words as above.
// Nothing (an empty owner) when the shared memory cannot be had or the size
// does not match.
Owned<wl_buffer> MakeShmBuffer(wl_shm* shm, std::span<const uint32_t> pixels, int32_t width,
                               int32_t height);

}  // namespace velk::wayland
