// The arithmetic of outputs in the compositor's layout, apart from any
// Wayland object, so that it is tested natively: which output carries the
// design, where a surface-local point lies in the layout, how large a
// buffer is for a logical size at a scale, and a picture's rows at a scale.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/picture.h"

namespace velk::wayland {

// An output's place in the layout, in logical pixels: xdg-output's
// logical position and size (wlroots sends 0, 0 as wl_output's position).
struct OutputPlace {
    int32_t x = 0, y = 0;
    int32_t width = 0, height = 0;
    bool operator==(const OutputPlace&) const = default;
};

struct LayoutPoint {
    double x = 0, y = 0;
    bool operator==(const LayoutPoint&) const = default;
};

struct BufferSize {
    int32_t width = 0, height = 0;
    bool operator==(const BufferSize&) const = default;
};

// The output that carries the design, as an index into `outputs` in the
// order they were announced: the one whose top-left corner is the layout's
// origin, where a desktop puts its main output; else the first announced.
// Nothing when there is no output.
std::optional<size_t> DesignOutput(std::span<const OutputPlace> outputs);

// A point of a surface that covers `output`, in that surface's local
// coordinates, as a point of the layout.
LayoutPoint ToLayout(const OutputPlace& output, double surfaceX, double surfaceY);

// The buffer that shows `width` x `height` logical pixels at `scale` (the
// output's integer scale, 1 for anything below 1) without the compositor
// scaling it; nothing for a negative size or one whose rows of 32-bit
// pixels would not fit a wl_shm buffer's 32-bit stride and size.
std::optional<BufferSize> BufferSizeAt(int32_t width, int32_t height, int32_t scale);

// The picture's pixels with each one repeated `scale` x `scale` times, the
// rows of a buffer that shows it at its logical size on an output of that
// scale, sharp, since the compositor then copies it as it is. Empty when
// BufferSizeAt refuses the size.
std::vector<uint32_t> ScaledWords(const forms::Picture& picture, int32_t scale);

}  // namespace velk::wayland
