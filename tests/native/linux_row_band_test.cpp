// The band that carries a picture's rows from the decoder to where they are
// kept: every row arrives once, in order, at its place; the band never
// grows past its size (a row wider than it travels alone), so its memory
// is the same from row to row; and a band that cannot go ends the picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/linux/row_band.h"

namespace velk::linux_common {
namespace {

constexpr size_t kBandWords = RowBand::kBytes / sizeof(uint32_t);

uint32_t Pixel(int x, int y) { return static_cast<uint32_t>(y) << 16 | static_cast<uint32_t>(x); }

struct Sent {
    int first;
    size_t words;
};

TEST(LinuxRowBand, EveryRowArrivesOnceInOrderThroughOneBand) {
    const struct {
        const char* what;
        int width, height;
        std::vector<int> firsts;  // the first row of each band sent
    } cases[] = {
        {"smaller than a band", 312, 24, {0}},
        {"whole bands", 1024, 32, {0, 16}},
        {"a part band last", 1024, 40, {0, 16, 32}},
        {"one row a band", static_cast<int>(kBandWords) + 1, 3, {0, 1, 2}},
        {"one row", 7, 1, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> kept(static_cast<size_t>(c.width) * static_cast<size_t>(c.height));
        std::vector<Sent> sent;
        RowBand band(c.width, c.height, [&](int first, std::span<const uint32_t> rows) {
            EXPECT_EQ(rows.size() % static_cast<size_t>(c.width), 0u);
            sent.push_back({first, rows.size()});
            std::copy(rows.begin(), rows.end(),
                      kept.begin() + static_cast<long>(first) * c.width);
            return true;
        });
        const uint32_t* firstRow = nullptr;
        for (int y = 0; y < c.height; ++y) {
            uint32_t* row = band.NextRow();
            ASSERT_NE(row, nullptr) << "row " << y;
            if (firstRow == nullptr) firstRow = row;
            // Every row in the band's one piece of memory.
            const size_t words = std::max(kBandWords, static_cast<size_t>(c.width));
            EXPECT_TRUE(row >= firstRow && row + c.width <= firstRow + words) << "row " << y;
            for (int x = 0; x < c.width; ++x) row[x] = Pixel(x, y);
        }
        EXPECT_EQ(band.NextRow(), nullptr) << "a row past the last";
        EXPECT_TRUE(band.Finish());

        std::vector<int> firsts;
        for (const Sent& each : sent) {
            firsts.push_back(each.first);
            if (each.words > static_cast<size_t>(c.width)) {
                EXPECT_LE(each.words, kBandWords);
            }
        }
        EXPECT_EQ(firsts, c.firsts);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(kept[static_cast<size_t>(y) * c.width + x], Pixel(x, y))
                    << "at " << x << ", " << y;
    }
}

TEST(LinuxRowBand, ABandThatCannotGoEndsThePicture) {
    constexpr int kWidth = 1024, kHeight = 40;  // 16 rows a band
    int sends = 0;
    RowBand band(kWidth, kHeight, [&](int, std::span<const uint32_t>) { return ++sends < 2; });
    int given = 0;
    while (band.NextRow() != nullptr) ++given;
    EXPECT_EQ(given, 32) << "the rows of the first two bands, then none";
    EXPECT_EQ(sends, 2);
    EXPECT_FALSE(band.Finish());
    EXPECT_EQ(sends, 2) << "nothing sent after the failure";
}

TEST(LinuxRowBand, FinishingBeforeTheLastRowIsNotWhole) {
    std::vector<Sent> sent;
    RowBand band(10, 5, [&](int first, std::span<const uint32_t> rows) {
        sent.push_back({first, rows.size()});
        return true;
    });
    for (int y = 0; y < 3; ++y) ASSERT_NE(band.NextRow(), nullptr);
    EXPECT_FALSE(band.Finish());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, 0);
    EXPECT_EQ(sent[0].words, 30u);
}

}  // namespace
}  // namespace velk::linux_common
