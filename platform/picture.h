// The one decoded picture of the forms layer, for every backend that holds
// pictures in its own memory: one 32-bit word a pixel, 0x00RRGGBB, rows top
// to bottom without padding. The top byte is unused; a decoder may leave
// anything there. On a little-endian machine a word's bytes are blue, green,
// red, unused: the rows of a 32-bit top-down DIB and of the usual X11 and
// wl_shm (XRGB8888) layouts, so each backend draws or uploads the words as
// they are.
#pragma once

#include <cstdint>
#include <vector>

namespace velk::forms {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> words;

    bool Empty() const { return words.empty(); }
};

}  // namespace velk::forms
