/*
 * Plain arithmetic on places, sizes and pixels, with no state kept between calls. DesignOutput and
 * ToLayout work in the layout's logical pixels, while BufferSizeAt goes from logical to buffer
 * pixels. ScaledWords asks BufferSizeAt before it allocates anything, so both refuse the same
 * sizes.
 */
#include "platform/wayland/output_layout.h"

#include <algorithm>
#include <limits>

#include "platform/monitor_layout.h"

namespace velk::wayland {

// Wayland marks no output primary: the portable rule picks the one at the
// origin, else the first.
std::optional<size_t> DesignOutput(std::span<const OutputPlace> outputs) {
    std::vector<forms::Monitor> monitors;
    for (const OutputPlace& place : outputs) {
        // A rectangle holds edges, not a size: x 1920 with width 1280 ends at 3200. The order is
        // kept, so the index found fits `outputs` too.
        monitors.push_back({forms::Rect{place.x, place.y, place.x + place.width,
                                        place.y + place.height}});
    }
    return forms::PrimaryMonitor(monitors);
}

LayoutPoint ToLayout(const OutputPlace& output, double surfaceX, double surfaceY) {
    return {output.x + surfaceX, output.y + surfaceY};
}

std::optional<BufferSize> BufferSizeAt(int32_t width, int32_t height, int32_t scale) {
    if (width < 0 || height < 0) return std::nullopt;
    // Each step stays within 64 bits: every factor is below 2^31, and a
    // row that is already too wide ends the checks.
    const int64_t factor = std::max<int32_t>(scale, 1);
    const int64_t wide = width * factor;
    const int64_t high = height * factor;
    constexpr int64_t kLargest = std::numeric_limits<int32_t>::max();
    if (wide > kLargest / 4 || high > kLargest) return std::nullopt;
    // Dividing avoids a product that could overflow, and a width of 0 skips the division. For
    // 32768 x 16384 a row takes 131072 bytes, the limit allows 16383 rows, and the size is
    // refused.
    if (wide > 0 && high > kLargest / (wide * 4)) return std::nullopt;
    return BufferSize{static_cast<int32_t>(wide), static_cast<int32_t>(high)};
}

std::vector<uint32_t> ScaledWords(const forms::Picture& picture, int32_t scale) {
    const auto size = BufferSizeAt(picture.width, picture.height, scale);
    // The loop below trusts width and height for its reads, so a picture with another number of
    // words gives an empty result as well.
    if (!size || picture.words.size() != static_cast<size_t>(picture.width) * picture.height)
        return {};
    const size_t factor = static_cast<size_t>(std::max<int32_t>(scale, 1));
    const size_t width = static_cast<size_t>(size->width);
    std::vector<uint32_t> words(width * static_cast<size_t>(size->height));
    for (size_t y = 0; y < static_cast<size_t>(size->height); ++y) {
        const uint32_t* from =
            picture.words.data() + (y / factor) * static_cast<size_t>(picture.width);
        uint32_t* to = words.data() + y * width;
        // At scale 2, columns 0 and 1 both read from[0] and columns 2 and 3 read from[1]; rows
        // repeat the same way through y / factor.
        for (size_t x = 0; x < width; ++x) to[x] = from[x / factor];
    }
    return words;
}

}  // namespace velk::wayland
