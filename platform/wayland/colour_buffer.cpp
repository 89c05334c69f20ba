/*
 * Paints a surface in one colour from a small shared buffer. The constructor makes the pixels
 * once; Fill sets the viewport's crop and size, then goes through Refresh, which leaves the
 * viewport as it was set.
 */
#include "platform/wayland/colour_buffer.h"

#include <array>
#include <climits>

#include "platform/wayland/shm_buffer.h"

namespace velk::wayland {

namespace {

constexpr int32_t kSide = 3;

}  // namespace

ColourBuffer::ColourBuffer(wl_shm* shm, uint32_t rrggbb) {
    std::array<uint32_t, kSide * kSide> pixels;
    // The top byte is forced to 0xFF for full opacity: 0x102030 becomes 0xFF102030.
    pixels.fill(0xFF000000u | rrggbb);
    buffer_ = MakeShmBuffer(shm, pixels, kSide, kSide);
}

void ColourBuffer::Fill(wl_surface* surface, wp_viewport* viewport, int32_t width,
                        int32_t height) const {
    wp_viewport_set_source(viewport, wl_fixed_from_int(1), wl_fixed_from_int(1),
                           wl_fixed_from_int(1), wl_fixed_from_int(1));
    wp_viewport_set_destination(viewport, width, height);
    // The largest extents damage the whole surface, whatever its size.
    Refresh(surface, 0, 0, INT32_MAX, INT32_MAX);
}

void ColourBuffer::Refresh(wl_surface* surface, int32_t x, int32_t y, int32_t width,
                           int32_t height) const {
    wl_surface_attach(surface, buffer_.get(), 0, 0);
    wl_surface_damage(surface, x, y, width, height);
}

}  // namespace velk::wayland
