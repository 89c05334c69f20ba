// Checks the committed pictures and icon byte by byte: each JPEG must have the
// pixel size of its image control and exactly the coding that the cover
// window's design calls for (baseline or progressive, restart interval,
// sampling), and the icon must be the single 32 x 32, 16-colour image that
// the executable carries. The files are read from the source tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "cover/frm_cover_design.h"

namespace {

const std::string kResources = VELK_RESOURCES_DIR;

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Big16(const std::vector<uint8_t>& b, size_t at) { return b[at] << 8 | b[at + 1]; }
int Little16(const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8; }
int64_t Little32(const std::vector<uint8_t>& b, size_t at) {
    return Little16(b, at) | int64_t{Little16(b, at + 2)} << 16;
}

struct Sampling {
    int h, v;
    bool operator==(const Sampling&) const = default;
};

// Readable failure messages: "2x2" rather than a dump of bytes.
void PrintTo(const Sampling& s, std::ostream* out) { *out << s.h << "x" << s.v; }

// What the marker segments of a JPEG file say about its coding.
struct JpegLayout {
    bool jfif = false;          // an APP0 segment with the "JFIF" identifier
    int frameMarker = 0;        // 0xC0 baseline, 0xC2 progressive, ...
    int precision = 0, width = 0, height = 0;
    std::vector<Sampling> sampling;  // per component, in frame order
    int restartInterval = 0;    // DRI value; 0 when there is none
    int scans = 0;              // SOS segments
    int restartMarkers = 0;     // RST0..RST7 met inside the entropy-coded data
    bool endsWithEoi = false;
};

// Walks the file marker by marker. Returns nothing, with a reason, if the
// structure is broken (no SOI, a segment running past the end, no EOI).
std::optional<JpegLayout> ReadJpegLayout(const std::vector<uint8_t>& b, std::string& error) {
    JpegLayout layout;
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) {
        error = "no SOI marker";
        return std::nullopt;
    }
    size_t at = 2;
    while (at + 1 < b.size()) {
        if (b[at] != 0xFF) {
            error = "no marker at offset " + std::to_string(at);
            return std::nullopt;
        }
        const int marker = b[at + 1];
        at += 2;
        if (marker == 0xFF) {  // fill byte before a marker
            --at;
            continue;
        }
        if (marker == 0xD9) {
            layout.endsWithEoi = (at == b.size());
            break;
        }
        if (at + 2 > b.size() || at + Big16(b, at) > b.size()) {
            error = "segment past the end of the file";
            return std::nullopt;
        }
        const size_t length = Big16(b, at);
        const size_t body = at + 2;
        if (marker == 0xE0 && length >= 7 && std::equal(b.begin() + body, b.begin() + body + 5, "JFIF")) {
            layout.jfif = true;
        } else if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            layout.frameMarker = marker;
            layout.precision = b[body];
            layout.height = Big16(b, body + 1);
            layout.width = Big16(b, body + 3);
            for (int c = 0; c < b[body + 5]; ++c) {
                const int factors = b[body + 6 + 3 * c + 1];
                layout.sampling.push_back({factors >> 4, factors & 0x0F});
            }
        } else if (marker == 0xDD) {
            layout.restartInterval = Big16(b, body);
        }
        at += length;
        if (marker == 0xDA) {
            ++layout.scans;
            // Entropy-coded data runs to the next marker; 0xFF 0x00 is a
            // stuffed data byte and RSTn markers belong to the data.
            while (at + 1 < b.size() && !(b[at] == 0xFF && b[at + 1] != 0x00 &&
                                          !(b[at + 1] >= 0xD0 && b[at + 1] <= 0xD7))) {
                if (b[at] == 0xFF && b[at + 1] >= 0xD0 && b[at + 1] <= 0xD7) {
                    ++layout.restartMarkers;
                    ++at;
                }
                ++at;
            }
        }
    }
    if (!layout.endsWithEoi) {
        error = "no EOI marker at the end";
        return std::nullopt;
    }
    return layout;
}

constexpr int kBaseline = 0xC0;
constexpr int kProgressive = 0xC2;
constexpr Sampling k420[] = {{2, 2}, {1, 1}, {1, 1}};
constexpr Sampling k444[] = {{1, 1}, {1, 1}, {1, 1}};

struct PictureCase {
    const char* resource;  // the name the design and velk.rc use
    int width, height;
    int frameMarker;
    int restartInterval;   // in MCUs; 0: none
    bool fullColor;       // 1x1 sampling for all three components
};

// The coding of each picture. Between them they cover the decoder paths that
// the program must handle: baseline, progressive, restart intervals, and
// subsampled as well as full-resolution colour.
void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.resource; }

constexpr PictureCase kPictures[] = {
    {"PHOTO1", 321, 241, kProgressive, 0, false},
    {"PHOTO2", 220, 164, kBaseline, 14, false},
    {"PHOTO3", 325, 227, kBaseline, 0, true},
    {"PHOTO4", 262, 210, kBaseline, 0, false},
    {"PHOTO5", 214, 300, kProgressive, 0, false},
    {"PHOTO6", 300, 300, kProgressive, 0, false},
    {"PHOTO7", 300, 300, kProgressive, 0, false},
    {"PHOTO8", 240, 166, kBaseline, 15, false},
    {"PHOTO9", 155, 244, kBaseline, 0, false},
    {"LOGO", 312, 24, kBaseline, 0, false},
};

std::string FileOf(const std::string& resource) {
    std::string name = resource;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return "pictures/" + name + ".jpg";
}

class PictureCoding : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureCoding, HasTheSizeAndCodingOfItsRow) {
    const PictureCase& expected = GetParam();
    const std::vector<uint8_t> bytes = ReadFile(kResources + "/" + FileOf(expected.resource));
    ASSERT_FALSE(bytes.empty()) << "cannot read " << FileOf(expected.resource);
    std::string error;
    const std::optional<JpegLayout> layout = ReadJpegLayout(bytes, error);
    ASSERT_TRUE(layout) << error;

    EXPECT_TRUE(layout->jfif);
    EXPECT_EQ(layout->frameMarker, expected.frameMarker);
    EXPECT_EQ(layout->precision, 8);
    EXPECT_EQ(layout->width, expected.width);
    EXPECT_EQ(layout->height, expected.height);
    const std::vector<Sampling> sampling(std::begin(expected.fullColor ? k444 : k420),
                                         std::end(expected.fullColor ? k444 : k420));
    EXPECT_EQ(layout->sampling, sampling) << "three components, Y Cb Cr";
    EXPECT_EQ(layout->restartInterval, expected.restartInterval);

    if (expected.frameMarker == kBaseline) {
        EXPECT_EQ(layout->scans, 1) << "one interleaved scan";
    } else {
        EXPECT_GT(layout->scans, 1) << "a progressive file refines in several scans";
    }
    // A restart interval that the data does not use would leave the decoder's
    // restart handling untried: count the markers one interleaved scan needs.
    int expectedMarkers = 0;
    if (expected.restartInterval > 0) {
        const int mcuSize = 8 * sampling[0].h;
        const int mcus = ((expected.width + mcuSize - 1) / mcuSize) * ((expected.height + mcuSize - 1) / mcuSize);
        expectedMarkers = (mcus + expected.restartInterval - 1) / expected.restartInterval - 1;
    }
    EXPECT_EQ(layout->restartMarkers, expectedMarkers);
}

INSTANTIATE_TEST_SUITE_P(AllTen, PictureCoding, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.resource); });

const PictureCase* FindCase(const std::string& resource) {
    for (const PictureCase& c : kPictures) {
        if (resource == c.resource) return &c;
    }
    return nullptr;
}

// The image controls of the cover window are exactly the size of their
// pictures, so that a picture shows unscaled even with stretching on.
TEST(PicturesAndDesign, EveryImageControlIsTheSizeOfItsPicture) {
    int images = 0;
    for (const velk::forms::ControlDesign& control : velk::kFrmCoverDesign.controls) {
        if (control.kind != velk::forms::ControlKind::Image) continue;
        ++images;
        ASSERT_NE(control.picture, nullptr) << control.name << "(" << control.index << ")";
        const PictureCase* picture = FindCase(control.picture);
        ASSERT_NE(picture, nullptr) << "no picture named " << control.picture;
        EXPECT_EQ(control.width, picture->width) << control.picture;
        EXPECT_EQ(control.height, picture->height) << control.picture;
    }
    EXPECT_EQ(images, static_cast<int>(std::size(kPictures)));
}

// A picture that velk.rc does not embed under the design's name would fail
// only when the window loads on Windows; catch it here.
TEST(PicturesAndDesign, TheResourceScriptEmbedsEachPictureUnderItsName) {
    const std::vector<uint8_t> script = ReadFile(kResources + "/velk.rc");
    ASSERT_FALSE(script.empty());
    const std::string text(script.begin(), script.end());
    const std::regex line(R"((\w+)\s+RCDATA\s+"([^"]+)\")");
    std::vector<std::pair<std::string, std::string>> embedded;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), line); m != std::sregex_iterator(); ++m) {
        embedded.emplace_back((*m)[1], (*m)[2]);
    }
    for (const PictureCase& picture : kPictures) {
        const auto found = std::find_if(embedded.begin(), embedded.end(),
                                        [&](const auto& entry) { return entry.first == picture.resource; });
        ASSERT_TRUE(found != embedded.end()) << picture.resource << " is not in velk.rc";
        EXPECT_EQ(found->second, FileOf(picture.resource));
    }
    EXPECT_EQ(embedded.size(), std::size(kPictures));
}

// The executable's icon: one image, 32 x 32, 4 bits per pixel with a
// 16-entry palette, 744 bytes: a 40-byte header, 64 bytes of palette,
// 512 bytes of colour bits and a 128-byte transparency mask.
TEST(ProgramIcon, IsOneThirtyTwoPixelSixteenColorImage) {
    const std::vector<uint8_t> ico = ReadFile(kResources + "/velk.ico");
    ASSERT_GE(ico.size(), 22u + 40u);
    EXPECT_EQ(Little16(ico, 0), 0);  // reserved
    EXPECT_EQ(Little16(ico, 2), 1);  // an icon, not a cursor
    ASSERT_EQ(Little16(ico, 4), 1) << "images in the file";

    const size_t entry = 6;
    EXPECT_EQ(int{ico[entry + 0]}, 32);                 // width
    EXPECT_EQ(int{ico[entry + 1]}, 32);                 // height
    EXPECT_EQ(int{ico[entry + 2]}, 16);                 // colours
    EXPECT_EQ(Little16(ico, entry + 4), 1);        // planes
    EXPECT_EQ(Little16(ico, entry + 6), 4);        // bits per pixel
    const int64_t bytes = Little32(ico, entry + 8);
    const int64_t offset = Little32(ico, entry + 12);
    EXPECT_EQ(bytes, 744);
    ASSERT_EQ(offset + bytes, static_cast<int64_t>(ico.size())) << "the image fills the rest of the file";

    const size_t header = static_cast<size_t>(offset);
    EXPECT_EQ(Little32(ico, header), 40);          // BITMAPINFOHEADER
    EXPECT_EQ(Little32(ico, header + 4), 32);
    EXPECT_EQ(Little32(ico, header + 8), 64) << "colour bits and mask, stacked";
    EXPECT_EQ(Little16(ico, header + 12), 1);
    EXPECT_EQ(Little16(ico, header + 14), 4);
    EXPECT_EQ(Little32(ico, header + 16), 0) << "uncompressed";
    const int64_t paletteEntries = Little32(ico, header + 32);
    EXPECT_TRUE(paletteEntries == 0 || paletteEntries == 16) << paletteEntries;
}

}  // namespace
