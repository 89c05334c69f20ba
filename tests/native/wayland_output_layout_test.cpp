// The Wayland backend's arithmetic of outputs: the design's output, layout
// coordinates, buffer sizes and pictures at a scale.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/wayland/output_layout.h"

namespace velk::wayland {
namespace {

TEST(WaylandDesignOutput, TheOneAtTheOriginElseTheFirstAnnounced) {
    const struct {
        const char* name;
        std::vector<OutputPlace> outputs;
        std::optional<size_t> design;
    } cases[] = {
        {"none", {}, std::nullopt},
        {"one", {{0, 0, 1280, 1024}}, 0},
        {"the origin announced last",
         {{1280, 0, 800, 600}, {2080, 0, 512, 384}, {0, 0, 1280, 1024}},
         2},
        {"the origin in the middle",
         {{1280, 0, 800, 600}, {0, 0, 1280, 1024}, {2080, 0, 512, 384}},
         1},
        // A layout that starts left of or above the origin: no output lies
        // at 0, 0 exactly, and one that merely contains it does not count.
        {"none at the origin", {{-800, 0, 800, 600}, {-1, -1, 1280, 1024}}, 0},
        {"only x at zero", {{0, 600, 800, 600}, {800, 0, 800, 600}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DesignOutput(c.outputs), c.design);
    }
}

TEST(WaylandToLayout, AddsTheOutputsLogicalPosition) {
    const struct {
        OutputPlace output;
        double x, y;
        LayoutPoint layout;
    } cases[] = {
        {{0, 0, 1280, 1024}, 640, 512, {640, 512}},
        // Right of the first output, and the fraction a pointer carries.
        {{1280, 0, 800, 600}, 1.5, 0.25, {1281.5, 0.25}},
        {{-800, -600, 800, 600}, 799, 599, {-1, -1}},
        // At scale 2 the surface is in logical pixels too: no factor.
        {{1280, 0, 800, 600}, 400, 300, {1680, 300}},
    };
    for (const auto& c : cases) EXPECT_EQ(ToLayout(c.output, c.x, c.y), c.layout);
}

TEST(WaylandBufferSize, LogicalSizeTimesTheScale) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const struct {
        int32_t width, height, scale;
        std::optional<BufferSize> size;
    } cases[] = {
        {312, 24, 1, BufferSize{312, 24}},
        {312, 24, 2, BufferSize{624, 48}},
        {321, 241, 3, BufferSize{963, 723}},
        {0, 0, 2, BufferSize{0, 0}},
        // A scale below 1 is no scale a compositor sends: taken as 1.
        {100, 50, 0, BufferSize{100, 50}},
        {100, 50, -2, BufferSize{100, 50}},
        {-1, 10, 1, std::nullopt},
        {10, -1, 1, std::nullopt},
        // The stride of 32-bit pixels, then the whole buffer, past 2^31 - 1.
        {kMax / 4, 1, 1, BufferSize{kMax / 4, 1}},
        {kMax / 4 + 1, 1, 1, std::nullopt},
        {kMax / 8 + 1, 1, 2, std::nullopt},
        {16384, 32768, 1, std::nullopt},
        {16384, 16384, 2, std::nullopt},
        {kMax, kMax, kMax, std::nullopt},
        // No pixels, but a height no buffer can have.
        {0, kMax, 2, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " at " << c.scale);
        EXPECT_EQ(BufferSizeAt(c.width, c.height, c.scale), c.size);
    }
}

TEST(WaylandScaledWords, EachPixelBecomesABlockOfTheScale) {
    const forms::Picture picture{
        3, 2, {0x000001, 0x000002, 0x000003, 0x000004, 0x000005, 0x000006}};
    EXPECT_EQ(ScaledWords(picture, 1), picture.words);
    EXPECT_EQ(ScaledWords(picture, 2), (std::vector<uint32_t>{
                                           1, 1, 2, 2, 3, 3,  //
                                           1, 1, 2, 2, 3, 3,  //
                                           4, 4, 5, 5, 6, 6,  //
                                           4, 4, 5, 5, 6, 6,  //
                                       }));
    EXPECT_EQ(ScaledWords(picture, 3).size(), 9u * 6u);
    EXPECT_EQ(ScaledWords(picture, 3)[9 * 5 + 8], 6u);
    // Rows that do not match the size make no buffer.
    EXPECT_TRUE(ScaledWords({3, 3, picture.words}, 2).empty());
}

}  // namespace
}  // namespace velk::wayland
