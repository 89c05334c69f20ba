// How the X11 backend packs pixels for a visual's layout, one at a time or
// by a picture's packer.
#include <gtest/gtest.h>

#include "platform/x11/pixel_format.h"

namespace velk::x11 {
namespace {

TEST(X11PixelFormat, PixelsArePackedForTheVisualsLayout) {
    const PixelFormat rgb888{0xFF0000, 0x00FF00, 0x0000FF};
    const PixelFormat bgr888{0x0000FF, 0x00FF00, 0xFF0000};
    const PixelFormat rgb565{0xF800, 0x07E0, 0x001F};
    const PixelFormat rgb101010{0x3FF00000, 0x000FFC00, 0x000003FF};
    const struct {
        PixelFormat format;
        uint8_t r, g, b;
        uint32_t pixel;
    } cases[] = {
        {rgb888, 0x12, 0x34, 0x56, 0x123456},
        {bgr888, 0x12, 0x34, 0x56, 0x563412},
        {rgb565, 0xFF, 0xFF, 0xFF, 0xFFFF},
        {rgb565, 0xFF, 0x00, 0x00, 0xF800},
        {rgb565, 0x08, 0x04, 0x08, 0x0821},
        {rgb565, 0x07, 0x03, 0x07, 0x0000},
        {rgb101010, 0xFF, 0xFF, 0xFF, 0x3FFFFFFF},
        {rgb101010, 0x80, 0x00, 0x01, 0x20200004},  // 0x80 widens to 0x202, 0x01 to 0x004
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.r) << "," << int(c.g) << "," << int(c.b));
        EXPECT_EQ(PackPixel(c.format, c.r, c.g, c.b), c.pixel);
        // The packer a whole picture is converted with gives the same pixel.
        EXPECT_EQ(PixelPacker(c.format).Pack(c.r, c.g, c.b), c.pixel);
    }
    // A colour value is 0x00BBGGRR; its high byte is no channel.
    EXPECT_EQ(PackColor(rgb888, 0x7F563412), 0x123456u);
}

}  // namespace
}  // namespace velk::x11
