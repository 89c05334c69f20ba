// The Linux program's pictures: the embedded bytes are the committed files,
// each decodes to its image control's size with the pixels another decoder
// gives (within what two correct decoders differ by), as bytes and as the
// server's words alike, a damaged file is refused, and the cache uploads
// each picture once.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "cover/frm_cover_design.h"
#include "platform/linux/embedded_pictures.h"
#include "platform/linux/jpeg_picture.h"
#include "platform/linux/picture_cache.h"
#include "platform/errors.h"
#include "support/reference_decoder.h"

namespace velk::linux_common {
namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LinuxPictures, EveryDesignPictureIsEmbeddedAndDecodesToItsControlSize) {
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

        // The pixels another decoder gives, channel by channel.
        const auto reference = linux_test::DecodeWithReference(file, error);
        ASSERT_TRUE(reference) << error;
        ASSERT_EQ(reference->rgb.size(), picture->rgb.size());
        for (size_t i = 0; i < picture->rgb.size(); ++i) {
            ASSERT_TRUE(linux_test::WithinTolerance(picture->rgb[i], reference->rgb[i]))
                << "pixel " << i / 3 << " channel " << i % 3 << ": " << int(picture->rgb[i])
                << ", the reference decoder " << int(reference->rgb[i]);
        }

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

TEST(LinuxPictures, ADamagedFileIsRefusedWithTheDecodersReason) {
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
        std::vector<uint32_t> memory;
        std::string intoError;
        EXPECT_FALSE(DecodeJpegIntoWords(file, intoError, [&](int width, int, int) {
            memory.resize(size_t(width));
            return memory.data();
        }));
        EXPECT_EQ(intoError, error);
    }
}

// Decoding a row at a time: each row is asked for once, top to bottom,
// with the picture's size, and the memory given gets that row's words and
// not one past them, whether each row has a place of its own in one block
// or every row reuses the same small memory.
TEST(LinuxPictures, EachRowGoesIntoTheMemoryGivenForItAndNoFurther) {
    constexpr uint32_t kUntouched = 0xDEADBEEF;
    constexpr size_t kGuard = 64;
    for (const char* name : {"LOGO", "PHOTO3"}) {
        std::string error;
        const auto expected = DecodeJpegToWords(EmbeddedPicture(name), error);
        ASSERT_TRUE(expected) << error;
        const size_t width = size_t(expected->width);
        const size_t height = size_t(expected->height);
        for (const bool reused : {false, true}) {
            SCOPED_TRACE(std::string(name) + (reused ? ", one row's memory" : ", one block"));
            std::vector<uint32_t> memory;
            std::vector<uint32_t> decoded;  // the rows as each stood when the next was asked
            std::vector<size_t> asked;
            const auto takeRow = [&] {
                if (!reused || asked.empty()) return;
                decoded.insert(decoded.end(), memory.begin(), memory.begin() + long(width));
                for (size_t i = width; i < memory.size(); ++i)
                    ASSERT_EQ(memory[i], kUntouched) << "row " << asked.back();
            };
            DecodeEmbeddedPictureInto(name, [&](int w, int h, int row) {
                EXPECT_EQ(size_t(w), width);
                EXPECT_EQ(size_t(h), height);
                takeRow();
                asked.push_back(size_t(row));
                if (reused) {
                    memory.assign(width + kGuard, kUntouched);
                    return memory.data();
                }
                if (row == 0) memory.assign(width * height + kGuard, kUntouched);
                return memory.data() + size_t(row) * width;
            });
            takeRow();
            if (!reused) {
                decoded.assign(memory.begin(), memory.begin() + long(width * height));
                for (size_t i = width * height; i < memory.size(); ++i)
                    ASSERT_EQ(memory[i], kUntouched) << "word " << i << " past the picture";
            }
            std::vector<size_t> topToBottom(height);
            std::iota(topToBottom.begin(), topToBottom.end(), size_t{0});
            EXPECT_EQ(asked, topToBottom);
            ASSERT_EQ(decoded.size(), expected->words.size());
            for (size_t i = 0; i < decoded.size(); ++i)
                ASSERT_EQ(decoded[i] & 0xFFFFFF, expected->words[i] & 0xFFFFFF) << "pixel " << i;
        }
    }
}

// No memory from the caller, or no picture of that name: the Windows
// program's error, naming the picture and why.
TEST(LinuxPictures, DecodingIntoMemoryRaisesTheProgramsErrorWhenItCannot) {
    const struct {
        const char* name;
        bool memoryGiven;
        const char* reason;
    } cases[] = {
        {"PHOTO1", false, "no memory for its pixels"},
        {"PHOTO10", true, "no picture data"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        std::vector<uint32_t> memory;
        try {
            DecodeEmbeddedPictureInto(each.name, [&](int width, int, int) {
                if (!each.memoryGiven) return static_cast<uint32_t*>(nullptr);
                memory.resize(size_t(width));
                return memory.data();
            });
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.Number(), ErrorNumber::InvalidPropertyValue);
            EXPECT_NE(error.Description().find(each.name), std::string::npos);
            EXPECT_NE(error.Description().find(each.reason), std::string::npos)
                << error.Description();
        }
    }
}

// In bands: the picture's rows reach where `begin` sends them, all of
// them; no place to send them is the same error as no memory.
TEST(LinuxPictures, InBandsEveryRowReachesWhereBeginSendsIt) {
    std::string error;
    const auto expected = DecodeJpegToWords(EmbeddedPicture("PHOTO3"), error);
    ASSERT_TRUE(expected) << error;
    std::vector<uint32_t> kept;
    EXPECT_TRUE(DecodeEmbeddedPictureInBands("PHOTO3", [&](int width, int height) {
        kept.resize(size_t(width) * size_t(height));
        return [&, width](int first, std::span<const uint32_t> rows) {
            std::copy(rows.begin(), rows.end(), kept.begin() + long(first) * width);
            return true;
        };
    }));
    ASSERT_EQ(kept.size(), expected->words.size());
    for (size_t i = 0; i < kept.size(); ++i)
        ASSERT_EQ(kept[i] & 0xFFFFFF, expected->words[i] & 0xFFFFFF) << "pixel " << i;

    try {
        DecodeEmbeddedPictureInBands("PHOTO3", [](int, int) { return RowBand::Send(); });
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& failure) {
        EXPECT_NE(failure.Description().find("no memory for its pixels"), std::string::npos)
            << failure.Description();
    }
}

// What a backend's upload makes of a picture: here its size and layout.
struct Uploaded {
    int width, height;
    bool words;
};

TEST(LinuxPictures, TheCacheUploadsEachPictureOnceInTheLayoutAsked) {
    for (const PictureLayout layout : {PictureLayout::Rgb, PictureLayout::Words}) {
        std::vector<std::string> uploads;
        PictureCache<Uploaded> cache(layout, [&](const DecodedPicture& decoded) {
            return std::visit(
                [&](const auto& picture) {
                    uploads.push_back(std::to_string(picture.width) + "x" +
                                      std::to_string(picture.height));
                    return std::make_unique<Uploaded>(Uploaded{
                        picture.width, picture.height,
                        std::is_same_v<std::decay_t<decltype(picture)>, forms::Picture>});
                },
                decoded);
        });
        EXPECT_FALSE(cache.Has("LOGO"));
        const Uploaded& logo = cache.Get("LOGO");
        EXPECT_EQ(logo.words, layout == PictureLayout::Words);
        EXPECT_TRUE(cache.Has("LOGO"));
        EXPECT_EQ(&cache.Get("LOGO"), &logo);
        cache.Get("PHOTO1");
        EXPECT_EQ(uploads.size(), 2u);
        EXPECT_NE(uploads[0], uploads[1]);

        // A name that is not built in: the Windows program's error, naming
        // the picture, and nothing is uploaded or kept.
        try {
            cache.Get("PHOTO10");
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.Number(), ErrorNumber::InvalidPropertyValue);
            EXPECT_NE(error.Description().find("PHOTO10"), std::string::npos);
        }
        EXPECT_FALSE(cache.Has("PHOTO10"));
        EXPECT_EQ(uploads.size(), 2u);
    }
}

}  // namespace
}  // namespace velk::linux_common
