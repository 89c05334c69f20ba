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
#include <vector>

#include "platform/wayland/unique_fd.h"
#include "platform/wayland/wayland_owner.h"

namespace velk::wayland {

// A buffer's pixels given a row at a time, as a decoder makes them: `width`
// x `height` words 0x00RRGGBB, rows top to bottom without padding. The rows
// gather in a small band of the client's own memory, reused, which goes to
// the shared memory each time it is full.
class ShmRows {
public:
    // No memory (every NextRow nullptr) when it cannot be had or the size
    // is too large for a buffer.
    ShmRows(int32_t width, int32_t height);

    // Memory for the next row's `width` words, valid until the next call;
    // nullptr without memory, when a write failed, or after the last row.
    uint32_t* NextRow();
    // The buffer, once every row has been given; nothing (an empty owner)
    // before that or when a write failed.
    Owned<wl_buffer> MakeBuffer(wl_shm* shm);

private:
    // Writes the band's rows after those written before; false when the
    // kernel refuses.
    bool WriteBand();

    int32_t width_, height_;
    UniqueFd memory_;
    std::vector<uint32_t> band_;
    int32_t given_ = 0;    // rows handed out so far
    int32_t written_ = 0;  // rows in the shared memory; the band holds the rest
    bool failed_ = false;
};

// A buffer of a copy of `pixels`, `width` x `height` words as above.
// Nothing (an empty owner) when the shared memory cannot be had or the size
// does not match.
Owned<wl_buffer> MakeShmBuffer(wl_shm* shm, std::span<const uint32_t> pixels, int32_t width,
                               int32_t height);

}  // namespace velk::wayland
