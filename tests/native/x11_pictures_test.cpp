// The Linux program's pictures: the embedded bytes are the committed files,
// each decodes to its image control's size, as bytes and as the server's
// words with the same pixels, a damaged file is refused, and
// pixels are packed for the visual's layout, one at a time or by a
// picture's packer.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cover/frm_cover_design.h"
#include "platform/x11/embedded_pictures.h"
#include "platform/x11/jpeg_picture.h"
#include "platform/x11/pixel_format.h"

namespace velk::x11 {
namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(X11Pictures, EveryDesignPictureIsEmbeddedAndDecodesToItsControlSize) {
    int images = 0;
    for (const forms::ControlDesign& control : kFrmCoverDesign.controls) {
        if (control.picture == nullptr) continue;
        ++images;
        SCOPED_TRACE(control.picture);
        const auto bytes = EmbeddedPicture(control.picture);
        std::string name = control.picture;
        for (char& c : name) c = static_cast<char>(std::tolower(c));
        const std::vector<uint8_t> file = ReadFile(VELK_RESOURCES_DIR "/pictures/" + name + ".jpg");
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), file);

        std::string error;
        const auto picture = DecodeJpeg(bytes, error);
        ASSERT_TRUE(picture) << error;
        EXPECT_EQ(picture->width, control.width);
        EXPECT_EQ(picture->height, control.height);
        EXPECT_EQ(picture->rgb.size(), size_t(control.width) * control.height * 3);

        // The same pixels as 0x00RRGGBB words; the unused top byte is the
        // decoder's to fill.
        const auto words = DecodeJpegToWords(bytes, error);
        ASSERT_TRUE(words) << error;
        ASSERT_EQ(words->width, picture->width);
        ASSERT_EQ(words->height, picture->height);
        ASSERT_EQ(words->words.size(), size_t(control.width) * control.height);
        for (size_t i = 0; i < words->words.size(); ++i) {
            const uint8_t* rgb = &picture->rgb[i * 3];
            const uint32_t expected = uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
            ASSERT_EQ(words->words[i] & 0xFFFFFF, expected) << "pixel " << i;
        }
    }
    EXPECT_EQ(images, 10);
    EXPECT_TRUE(EmbeddedPicture("PHOTO10").empty());
    EXPECT_TRUE(EmbeddedPicture("").empty());
}

TEST(X11Pictures, ADamagedFileIsRefusedWithTheDecodersReason) {
    const auto logo = EmbeddedPicture("LOGO");
    const std::vector<uint8_t> cases[] = {
        {},
        {0x00, 0x01, 0x02},
        // The header only: the file stops before its first scan.
        std::vector<uint8_t>(logo.begin(), logo.begin() + 20),
    };
    for (const auto& file : cases) {
        SCOPED_TRACE(file.size());
        std::string error;
        EXPECT_FALSE(DecodeJpeg(file, error));
        EXPECT_FALSE(error.empty());
        std::string wordsError;
        EXPECT_FALSE(DecodeJpegToWords(file, wordsError));
        EXPECT_EQ(wordsError, error);
    }
}

TEST(X11Pictures, PixelsArePackedForTheVisualsLayout) {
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
