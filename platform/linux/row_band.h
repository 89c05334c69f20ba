// A picture's rows on their way from the decoder to where they are kept (a
// buffer shared with a compositor, an X server's pixmap), a band at a time:
// the decoder writes each row into a few pages of the program's own, the
// same for every row and every picture, and each full band is handed on.
// So the program never holds a whole picture, and a picture costs it no
// fresh memory.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace velk::linux_common {

class RowBand {
public:
    // Hands on `rows`, whole rows of the picture's width, the first of
    // them being row `first`; false when they cannot go, which ends the
    // picture.
    using Send = std::function<bool(int first, std::span<const uint32_t> rows)>;

    // The band's size in bytes: whole rows, at least one.
    static constexpr size_t kBytes = 64 * 1024;

    // A picture of `width` x `height` words (both above 0).
    RowBand(int width, int height, Send send);

    // Memory for the next row's `width` words, valid until the next call;
    // nullptr once a band could not go, or after the last row.
    uint32_t* NextRow();
    // Sends the rows not yet sent; true when every row of the picture has
    // gone.
    bool Finish();

private:
    bool SendBand();

    size_t width_;
    int height_;
    Send send_;
    std::vector<uint32_t> band_;
    int given_ = 0;  // rows handed out so far
    int sent_ = 0;   // rows handed on; the band holds the others
    bool failed_ = false;
};

}  // namespace velk::linux_common
