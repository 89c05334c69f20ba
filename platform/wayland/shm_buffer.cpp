#include "platform/wayland/shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace velk::wayland {
namespace {

// Writes all of `bytes` at `offset`, in as many pieces as the kernel takes
// them; false when it refuses.
bool WriteAll(int fd, std::span<const std::byte> bytes, off_t offset) {
    while (!bytes.empty()) {
        const ssize_t written = pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes = bytes.subspan(static_cast<size_t>(written));
        offset += written;
    }
    return true;
}

}  // namespace

ShmPixels::ShmPixels(int32_t width, int32_t height) : width_(width), height_(height) {
    // The buffer's size in bytes is a 32-bit number.
    if (width <= 0 || height <= 0 ||
        static_cast<int64_t>(width) * height > std::numeric_limits<int32_t>::max() / 4) {
        return;
    }
    memory_.reset(memfd_create("velk-pixels", MFD_CLOEXEC));
}

bool ShmPixels::Write(int first, std::span<const uint32_t> rows) const {
    const size_t rowWords = static_cast<size_t>(width_);
    if (!memory_ || first < 0 || rows.size() % rowWords != 0 ||
        static_cast<size_t>(first) + rows.size() / rowWords > static_cast<size_t>(height_)) {
        return false;
    }
    const auto offset = static_cast<off_t>(static_cast<size_t>(first) * rowWords * 4);
    return WriteAll(memory_.get(), std::as_bytes(rows), offset);
}

Owned<wl_buffer> ShmPixels::MakeBuffer(wl_shm* shm) const {
    if (!memory_) return {};
    // XRGB8888, which every compositor takes, in the machine's byte order:
    // the words as they are. The buffer keeps the pool's memory; the pool
    // and the client's descriptor can go.
    const Owned<wl_shm_pool> pool(wl_shm_create_pool(shm, memory_.get(), width_ * height_ * 4));
    return Owned<wl_buffer>(wl_shm_pool_create_buffer(pool.get(), 0, width_, height_, width_ * 4,
                                                      WL_SHM_FORMAT_XRGB8888));
}

Owned<wl_buffer> MakeShmBuffer(wl_shm* shm, std::span<const uint32_t> pixels, int32_t width,
                               int32_t height) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return {};
    }
    const ShmPixels memory(width, height);
    if (!memory.Write(0, pixels)) return {};
    return memory.MakeBuffer(shm);
}

}  // namespace velk::wayland
