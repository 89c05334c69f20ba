// A tiny wl_shm buffer of one colour that fills a surface of any size at any
// scale through the surface's viewport, with no pixel copied in the client:
// the compositor scales it.
//
// The buffer is 3x3 pixels and the viewport shows only the middle one. A
// compositor's fixed-point scaling may sample a little past the edge of the
// shown area (wlroots' pixman renderer leaves the last column of an
// 800-pixel output empty when it scales a lone pixel); past the middle
// pixel lie pixels of the same colour, so every output pixel is exact.
#pragma once

#include <cstdint>

#include "platform/wayland/wayland_owner.h"

namespace velk::wayland {

class ColourBuffer {
public:
    // An empty buffer (false) when the shared memory cannot be had.
    ColourBuffer(wl_shm* shm, uint32_t rrggbb);

    explicit operator bool() const { return static_cast<bool>(buffer_); }

    // Attaches the colour to `surface`, `width` x `height` surface-local
    // (logical) pixels, damaged whole; the caller commits.
    void Fill(wl_surface* surface, wp_viewport* viewport, int32_t width, int32_t height) const;
    // Attaches it again with only `x, y, width, height` damaged, as a
    // change of that area would; the caller commits.
    void Refresh(wl_surface* surface, int32_t x, int32_t y, int32_t width, int32_t height) const;

private:
    Owned<wl_buffer> buffer_;
};

}  // namespace velk::wayland
