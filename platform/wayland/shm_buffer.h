// wl_shm buffers of 32-bit XRGB pixels, written once: the compositor keeps
// reading them from the shared memory, and the client never copies them
// again.
//
// The client writes the pixels into the shared memory the way a file is
// written and never maps it: the kernel fills each page as it takes it,
// where writing through a mapping costs a page fault a page, several times
// as much on a virtual machine. The memory is then the compositor's alone
// to read.
#pragma once

#include <cstdint>
#include <span>

#include "platform/wayland/unique_fd.h"
#include "platform/wayland/wayland_owner.h"

namespace velk::wayland {

// Shared memory for one buffer's pixels: `width` x `height` words
// 0x00RRGGBB, rows top to bottom without padding.
class ShmPixels {
public:
    // No memory (false) when it cannot be had or the size is too large for
    // a buffer.
    ShmPixels(int32_t width, int32_t height);

    explicit operator bool() const { return static_cast<bool>(memory_); }
    // Writes whole rows from row `first` on; false when the kernel refuses
    // (no memory left) or they go past the last row.
    bool Write(int first, std::span<const uint32_t> rows) const;
    // The buffer over the memory, for the caller to make once every row is
    // written; nothing (an empty owner) without memory.
    Owned<wl_buffer> MakeBuffer(wl_shm* shm) const;

private:
    int32_t width_, height_;
    UniqueFd memory_;
};

// A buffer of a copy of `pixels`, `width` x `height` words as above.
// Nothing (an empty owner) when the shared memory cannot be had or the size
// does not match.
Owned<wl_buffer> MakeShmBuffer(wl_shm* shm, std::span<const uint32_t> pixels, int32_t width,
                               int32_t height);

}  // namespace velk::wayland
