#include "platform/wayland/shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <limits>

#include "platform/wayland/unique_fd.h"

namespace velk::wayland {

Owned<wl_buffer> MakeShmBuffer(wl_shm* shm, std::span<const uint32_t> pixels, int32_t width,
                               int32_t height) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) ||
        pixels.size_bytes() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        return {};
    }
    // XRGB8888, which every compositor takes, in the machine's byte order:
    // the words as they are.
    const auto bytes = static_cast<int32_t>(pixels.size_bytes());
    const UniqueFd memory(memfd_create("velk-pixels", MFD_CLOEXEC));
    if (!memory || pwrite(memory.get(), pixels.data(), pixels.size_bytes(), 0) != bytes)
        return {};
    // The buffer keeps the pool's memory; the pool and the descriptor can go.
    const Owned<wl_shm_pool> pool(wl_shm_create_pool(shm, memory.get(), bytes));
    return Owned<wl_buffer>(
        wl_shm_pool_create_buffer(pool.get(), 0, width, height, width * 4, WL_SHM_FORMAT_XRGB8888));
}

}  // namespace velk::wayland
