#include "platform/wayland/colour_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <climits>

#include "platform/wayland/unique_fd.h"

namespace velk::wayland {

namespace {

constexpr int32_t kSide = 3;

}  // namespace

ColourBuffer::ColourBuffer(wl_shm* shm, uint32_t rrggbb) {
    // XRGB8888, which every compositor takes, in the machine's byte order.
    std::array<uint32_t, kSide * kSide> pixels;
    pixels.fill(0xFF000000u | rrggbb);
    const auto bytes = static_cast<int32_t>(sizeof pixels);
    const UniqueFd memory(memfd_create("velk-colour", MFD_CLOEXEC));
    if (!memory || pwrite(memory.Get(), pixels.data(), sizeof pixels, 0) != bytes) return;
    // The buffer keeps the pool's memory; the pool and the descriptor can go.
    const Owned<wl_shm_pool> pool(wl_shm_create_pool(shm, memory.Get(), bytes));
    buffer_.reset(
        wl_shm_pool_create_buffer(pool.get(), 0, kSide, kSide, kSide * 4, WL_SHM_FORMAT_XRGB8888));
}

void ColourBuffer::Fill(wl_surface* surface, wp_viewport* viewport, int32_t width,
                        int32_t height) const {
    wp_viewport_set_source(viewport, wl_fixed_from_int(1), wl_fixed_from_int(1),
                           wl_fixed_from_int(1), wl_fixed_from_int(1));
    wp_viewport_set_destination(viewport, width, height);
    Refresh(surface, 0, 0, INT32_MAX, INT32_MAX);
}

void ColourBuffer::Refresh(wl_surface* surface, int32_t x, int32_t y, int32_t width,
                           int32_t height) const {
    wl_surface_attach(surface, buffer_.get(), 0, 0);
    wl_surface_damage(surface, x, y, width, height);
}

}  // namespace velk::wayland
