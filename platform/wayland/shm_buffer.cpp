#include "platform/wayland/shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace velk::wayland {
namespace {

// The band's size: a few pages, which stay the same from row to row and
// from picture to picture.
constexpr size_t kBandBytes = 64 * 1024;

// Whether `width` x `height` words fit one buffer, whose size in bytes is
// a 32-bit number.
bool FitsABuffer(int32_t width, int32_t height) {
    return width > 0 && height > 0 &&
           static_cast<int64_t>(width) * height <= std::numeric_limits<int32_t>::max() / 4;
}

UniqueFd NewSharedMemory() { return UniqueFd(memfd_create("velk-pixels", MFD_CLOEXEC)); }

// Writes all of `bytes` at `offset`, in as many pieces as the kernel takes
// them; false when it refuses (no memory left).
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

// XRGB8888, which every compositor takes, in the machine's byte order: the
// words as they are. The buffer keeps the pool's memory; the pool and the
// client's descriptor can go.
Owned<wl_buffer> BufferOver(wl_shm* shm, const UniqueFd& memory, int32_t width, int32_t height) {
    const Owned<wl_shm_pool> pool(wl_shm_create_pool(shm, memory.get(), width * height * 4));
    return Owned<wl_buffer>(
        wl_shm_pool_create_buffer(pool.get(), 0, width, height, width * 4, WL_SHM_FORMAT_XRGB8888));
}

}  // namespace

ShmRows::ShmRows(int32_t width, int32_t height) : width_(width), height_(height) {
    if (!FitsABuffer(width, height) || !(memory_ = NewSharedMemory())) {
        failed_ = true;
        return;
    }
    const size_t rowWords = static_cast<size_t>(width);
    const size_t bandRows = std::max<size_t>(1, kBandBytes / (rowWords * sizeof(uint32_t)));
    band_.resize(std::min<size_t>(bandRows, static_cast<size_t>(height)) * rowWords);
}

uint32_t* ShmRows::NextRow() {
    if (failed_ || given_ == height_) return nullptr;
    const size_t rowWords = static_cast<size_t>(width_);
    size_t inBand = static_cast<size_t>(given_ - written_);
    if (inBand * rowWords == band_.size()) {
        if (!WriteBand()) return nullptr;
        inBand = 0;
    }
    ++given_;
    return band_.data() + inBand * rowWords;
}

bool ShmRows::WriteBand() {
    const size_t rowBytes = static_cast<size_t>(width_) * sizeof(uint32_t);
    const auto rows = std::span<const uint32_t>(band_).first(
        static_cast<size_t>(given_ - written_) * static_cast<size_t>(width_));
    if (!WriteAll(memory_.get(), std::as_bytes(rows),
                  static_cast<off_t>(static_cast<size_t>(written_) * rowBytes))) {
        failed_ = true;
        return false;
    }
    written_ = given_;
    return true;
}

Owned<wl_buffer> ShmRows::MakeBuffer(wl_shm* shm) {
    if (failed_ || given_ != height_ || !WriteBand()) return {};
    return BufferOver(shm, memory_, width_, height_);
}

Owned<wl_buffer> MakeShmBuffer(wl_shm* shm, std::span<const uint32_t> pixels, int32_t width,
                               int32_t height) {
    if (!FitsABuffer(width, height) ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return {};
    }
    const UniqueFd memory = NewSharedMemory();
    if (!memory || !WriteAll(memory.get(), std::as_bytes(pixels), 0)) return {};
    return BufferOver(shm, memory, width, height);
}

}  // namespace velk::wayland
