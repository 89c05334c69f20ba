// A wl_shm buffer of 32-bit XRGB pixels, written once: the compositor keeps
// reading it from the shared memory, and the client never copies it again.
#pragma once

#include <cstdint>
#include <span>

#include "platform/wayland/wayland_owner.h"

namespace velk::wayland {

// `pixels` are `width` x `height` words 0x00RRGGBB, rows top to bottom
// without padding. Nothing (an empty owner) when the shared memory cannot
// be had or the size does not match.
Owned<wl_buffer> MakeShmBuffer(wl_shm* shm, std::span<const uint32_t> pixels, int32_t width,
                               int32_t height);

}  // namespace velk::wayland
