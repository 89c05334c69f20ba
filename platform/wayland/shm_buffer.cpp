#include "platform/wayland/shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

namespace velk::wayland {

ShmPixels::ShmPixels(int32_t width, int32_t height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) return;
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (size > static_cast<size_t>(std::numeric_limits<int32_t>::max()) / sizeof(uint32_t))
        return;
    const size_t bytes = size * sizeof(uint32_t);
    memory_.reset(memfd_create("velk-pixels", MFD_CLOEXEC));
    if (!memory_ || ftruncate(memory_.get(), static_cast<off_t>(bytes)) != 0) return;
    // Every page is written at once (a decoder fills it row by row): had
    // in one call, not page fault by page fault, which costs about twice as
    // much where faults are dear (a virtual machine's).
    void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE,
                        memory_.get(), 0);
    if (mapped == MAP_FAILED) return;
    words_ = static_cast<uint32_t*>(mapped);
    size_ = size;
}

ShmPixels::~ShmPixels() {
    if (words_ != nullptr) munmap(words_, size_ * sizeof(uint32_t));
}

Owned<wl_buffer> ShmPixels::MakeBuffer(wl_shm* shm) const {
    if (words_ == nullptr) return {};
    // XRGB8888, which every compositor takes, in the machine's byte order:
    // the words as they are. The buffer keeps the pool's memory; the pool
    // can go.
    const auto bytes = static_cast<int32_t>(size_ * sizeof(uint32_t));
    const Owned<wl_shm_pool> pool(wl_shm_create_pool(shm, memory_.get(), bytes));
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
    if (memory.Words().size() != pixels.size()) return {};
    std::copy(pixels.begin(), pixels.end(), memory.Words().begin());
    return memory.MakeBuffer(shm);
}

}  // namespace velk::wayland
