// The Wayland backend's parts under a real compositor, through a small
// client made of them (parts_client.cpp): every output covered with the
// background and the design's output with a picture on a sub-surface, at
// scale 1 and 2, on layer-shell surfaces and on fullscreen toplevels; an
// output plugged in; a cover closed alone; the pointer hidden; the seat's
// input in layout coordinates; the end when there is no compositor or it
// goes away.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/picture_cache.h"
#include "support/compositor_test.h"

namespace velk::wayland_test {
namespace {

using namespace std::chrono_literals;
using linux_test::DescribeStatus;

constexpr Colour kColour = 0x2A5F8C;
// The picture and where the client puts it on the design's output, in
// logical pixels.
constexpr const char* kPicture = "PHOTO1";
constexpr int kPictureX = 50, kPictureY = 60;
// Where --move-on-button puts it.
constexpr int kMovedX = 400, kMovedY = 300;

const std::vector<OutputLayout> kOneOutput = {{1280, 1024, 0, 0, 1}};
// The output at the layout's origin is announced second: it carries the
// design all the same. The third is at scale 2.
const std::vector<OutputLayout> kThreeOutputs = {
    {800, 600, 1280, 0, 1}, {1280, 1024, 0, 0, 1}, {1024, 768, 2080, 0, 2}};
const std::vector<OutputLayout> kScale2 = {{1600, 1200, 0, 0, 2}};
const std::vector<OutputLayout> kTwoOutputs = {{1280, 1024, 0, 0, 1}, {1600, 1200, 1280, 0, 2}};

const forms::Picture& Picture() {
    static const auto picture = std::get<forms::Picture>(
        linux_common::DecodeEmbeddedPicture(kPicture, linux_common::PictureLayout::Words));
    return picture;
}

class Parts : public CompositorTest {
protected:
    void StartClient(std::vector<std::string> options = {}) {
        std::vector<std::string> argv{VELK_WAYLAND_PARTS_CLIENT,
                                      "--background",
                                      ColourText(kColour),
                                      "--picture",
                                      kPicture,
                                      std::to_string(kPictureX),
                                      std::to_string(kPictureY)};
        argv.insert(argv.end(), options.begin(), options.end());
        client_ = sway_->Start(argv);
    }

    // The first pixel of `shot` (of output `output`) that is not what the
    // client should show there: the picture at its place, pixel for pixel
    // at the output's full resolution, where `picture`; the background
    // everywhere else. Empty when all are right.
    static std::string Wrong(const Image& shot, const OutputLayout& output, bool picture, int left,
                             int top) {
        const auto& words = Picture();
        const int scale = output.scale;
        for (int y = 0; y < shot.Height(); ++y) {
            for (int x = 0; x < shot.Width(); ++x) {
                const int px = x / scale - left, py = y / scale - top;
                const bool inPicture =
                    picture && px >= 0 && py >= 0 && px < words.width && py < words.height;
                // The decoder's words may carry an opaque alpha byte; the
                // buffer's format ignores it.
                const Colour expected =
                    inPicture ? words.words[static_cast<size_t>(py * words.width + px)] & 0xFFFFFFu
                              : kColour;
                if (shot.At(x, y) != expected) {
                    std::ostringstream text;
                    text << x << "," << y << " is " << ColourText(shot.At(x, y)) << ", not "
                         << ColourText(expected)
                         << (inPicture ? " of the picture" : " of the background");
                    return text.str();
                }
            }
        }
        return "";
    }

    // The output shows what the client should, within a few seconds: the
    // picture with its top-left corner at `left, top` where `picture`.
    ::testing::AssertionResult Shows(size_t output, bool picture, int left = kPictureX,
                                     int top = kPictureY) {
        const OutputLayout& layout = sway_->Outputs()[output];
        std::optional<Image> shot;
        std::string wrong = "no screenshot";
        const bool right = PollUntil(
            [&] {
                shot = sway_->Screenshot(output);
                wrong = shot ? Wrong(*shot, layout, picture, left, top) : "no screenshot";
                return wrong.empty();
            },
            10s);
        if (right) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << HeadlessSway::OutputName(output) << ": " << wrong << "\n"
               << client_->ErrorOutput();
    }

    // The client's lines on standard output so far.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream output(client_->Output());
        for (std::string line; std::getline(output, line);) lines.push_back(line);
        return lines;
    }

    size_t CountOf(const std::string& line) const {
        const auto lines = Lines();
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }

    ::testing::AssertionResult Says(const std::string& line) {
        if (PollUntil([&] { return CountOf(line) > 0; }, 5s)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "never said \"" << line << "\"; said:\n"
                                             << client_->Output();
    }
};

struct Covering {
    const char* name;
    std::vector<OutputLayout> outputs;
    size_t design;  // the output that shows the picture
    std::vector<std::string> options;
    const char* shell;
    friend void PrintTo(const Covering& covering, std::ostream* out) { *out << covering.name; }
};

class Covers : public Parts, public ::testing::WithParamInterface<Covering> {};

TEST_P(Covers, EveryOutputWithThePictureOnTheDesignsOutput) {
    const Covering& covering = GetParam();
    StartSway(covering.outputs);
    const auto bare = sway_->Screenshot(0);
    ASSERT_TRUE(bare && bare->Only(kEmptyOutput));
    StartClient(covering.options);
    ASSERT_TRUE(Says(std::string("shell ") + covering.shell));
    for (size_t i = 0; i < covering.outputs.size(); ++i) {
        SCOPED_TRACE(HeadlessSway::OutputName(i));
        EXPECT_TRUE(Shows(i, i == covering.design));
    }
    EXPECT_TRUE(client_->Running());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, Covers,
    ::testing::Values(Covering{"OneOutput", kOneOutput, 0, {}, "layer"},
                      Covering{"ThreeOutputsTheOriginSecond", kThreeOutputs, 1, {}, "layer"},
                      // Every physical pixel compared: the picture keeps its
                      // logical size, each of its pixels a sharp 2x2 block.
                      // This compositor's renderer scales by whole factors
                      // without smoothing, so the screenshot cannot tell the
                      // client's doubled buffer from one it doubled itself;
                      // the native test of ScaledWords covers the buffer.
                      Covering{"Scale2", kScale2, 0, {}, "layer"},
                      Covering{"ForcedToplevels", kTwoOutputs, 0, {"--toplevel"}, "toplevel"}),
    [](const auto& info) { return std::string(info.param.name); });

// A tick of the loop's timers moves the picture's sub-surface: it shows at
// its new place only, at scale 2 too.
TEST_F(Parts, ATickMovesThePicture) {
    StartSway(kScale2);
    PlacePointer(700, 500);
    StartClient({"--move-on-button", std::to_string(kMovedX), std::to_string(kMovedY)});
    ASSERT_TRUE(Shows(0, true));
    pointer_->Click();
    EXPECT_TRUE(Shows(0, true, kMovedX, kMovedY));
}

TEST_F(Parts, AnOutputPluggedInIsCoveredAtOnce) {
    StartSway(kOneOutput);
    StartClient();
    ASSERT_TRUE(Shows(0, true));
    const size_t added = sway_->AddOutput({800, 600, 1280, 0, 1});
    EXPECT_TRUE(Shows(added, false));
    EXPECT_TRUE(Shows(0, true));
}

// sway's kill closes the focused toplevel: that cover goes, the other
// output stays covered and the client runs on.
TEST_F(Parts, ACoverClosedGoesAlone) {
    StartSway({{1280, 1024, 0, 0, 1}, {800, 600, 1280, 0, 1}});
    StartClient({"--toplevel"});
    ASSERT_TRUE(Shows(0, true));
    ASSERT_TRUE(Shows(1, false));
    ASSERT_TRUE(sway_->Command({"kill"}));
    ASSERT_TRUE(
        PollUntil([&] { return client_->Output().find("closed ") != std::string::npos; }, 5s))
        << client_->Output();
    const size_t closed = CountOf("closed HEADLESS-1") == 1 ? 0 : 1;
    ASSERT_EQ(CountOf("closed " + HeadlessSway::OutputName(closed)), 1u) << client_->Output();
    EXPECT_TRUE(PollUntil(
        [&] {
            const auto shot = sway_->Screenshot(closed);
            return shot && shot->Only(kEmptyOutput);
        },
        5s));
    EXPECT_TRUE(Shows(1 - closed, false));
    EXPECT_TRUE(client_->Running());
}

TEST_F(Parts, ThePointerIsHiddenOverTheCover) {
    StartSway(kOneOutput);
    ASSERT_TRUE(PlaceVisiblePointer());
    StartClient();
    ASSERT_TRUE(Shows(0, true));
    EXPECT_TRUE(PointerHidden(kColour));
}

// The pointer's positions in layout coordinates, also on the output right
// of the first one, which is at scale 2: its surface counts logical pixels.
TEST_F(Parts, PointerPositionsInLayoutCoordinatesAcrossTheBorder) {
    StartSway(kTwoOutputs);
    PlacePointer(1278, 500);
    StartClient();
    ASSERT_TRUE(Shows(1, false));
    EXPECT_TRUE(Says("pointer 1278.00 500.00"));
    pointer_->MoveBy(4, 0);
    EXPECT_TRUE(Says("pointer 1282.00 500.00"));
    pointer_->MoveBy(-10, 3);
    EXPECT_TRUE(Says("pointer 1272.00 503.00"));
}

struct Press {
    const char* name;
    std::function<void(HeadlessSway&, VirtualPointer&)> act;
    const char* line;
    friend void PrintTo(const Press& press, std::ostream* out) { *out << press.name; }
};

class Presses : public Parts, public ::testing::WithParamInterface<Press> {};

// Each press is said once: a key's or a button's release is no press.
TEST_P(Presses, AreSaidOnceWithoutTheirRelease) {
    StartSway(kOneOutput);
    PlacePointer(640, 512);
    StartClient();
    ASSERT_TRUE(Shows(0, true));
    GetParam().act(*sway_, *pointer_);
    ASSERT_TRUE(Says(GetParam().line));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(CountOf(GetParam().line), 1u) << client_->Output();
    const auto lines = Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return !line.starts_with("pointer") && !line.starts_with("shell");
                            }),
              1)
        << client_->Output();
}

INSTANTIATE_TEST_SUITE_P(
    Input, Presses,
    ::testing::Values(
        Press{"Space", [](HeadlessSway& sway, VirtualPointer&) { ASSERT_TRUE(sway.Key("space")); },
              "key 32 32"},
        Press{"Letter", [](HeadlessSway& sway, VirtualPointer&) { ASSERT_TRUE(sway.Key("a")); },
              "key 65 97"},
        Press{"Return",
              [](HeadlessSway& sway, VirtualPointer&) { ASSERT_TRUE(sway.Key("Return")); },
              "key 13 65293"},
        Press{"LeftButton", [](HeadlessSway&, VirtualPointer& pointer) { pointer.Click(); },
              "button 272"},
        Press{"RightButton", [](HeadlessSway&, VirtualPointer& pointer) { pointer.Click(0x111); },
              "button 273"},
        Press{"Scroll", [](HeadlessSway&, VirtualPointer& pointer) { pointer.Scroll(); },
              "scroll"}),
    [](const auto& info) { return std::string(info.param.name); });

class CompositorKilled : public Parts, public ::testing::WithParamInterface<int> {};

TEST_P(CompositorKilled, EndsWithOneLineAndNoHang) {
    StartSway(kThreeOutputs);
    StartClient();
    ASSERT_TRUE(Shows(1, true));
    EXPECT_TRUE(EndsWhenCompositorIsKilled(GetParam(),
                                           "velk_wayland_parts_client: the compositor went away"));
}

INSTANTIATE_TEST_SUITE_P(Signals, CompositorKilled, kKillingSignals, SignalName);

// No compositor at the socket named: one line that names where it looked.
TEST(PartsWithoutCompositor, SaysWhereItLookedAndEnds) {
    const std::string runtime = std::filesystem::temp_directory_path() / "velk-no-compositor";
    std::filesystem::create_directories(runtime);
    linux_test::ChildProcess client(
        {VELK_WAYLAND_PARTS_CLIENT},
        {{"XDG_RUNTIME_DIR", runtime}, {"WAYLAND_DISPLAY", "velk-nothing-here"}});
    const auto status = client.Wait(3s);
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << DescribeStatus(*status);
    EXPECT_EQ(client.ErrorOutput(), "velk_wayland_parts_client: no Wayland compositor answers at " +
                                        runtime + "/velk-nothing-here\n");
}

}  // namespace
}  // namespace velk::wayland_test
