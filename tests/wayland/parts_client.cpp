// A small client of the Wayland backend's parts, for the tests under a real
// compositor: it covers every output with a colour (one cover surface per
// output, plugged-in outputs too) and shows one built-in picture on a
// sub-surface of the output that carries the design, and writes what the
// seat reports on standard output, one line an event, in layout
// coordinates:
//
//   pointer X Y       the pointer's position, two decimals
//   button N          a button pressed (its evdev number)
//   scroll
//   key CODE SYMBOL   a key pressed: the program's key code, the key symbol
//   closed NAME       the compositor closed the cover of output NAME
//
//   velk_wayland_parts_client [--background #RRGGBB] [--picture NAME X Y]
//                             [--move-on-button X Y] [--toplevel]
//
// --move-on-button moves the picture to X, Y on the next tick of the loop's
// timers after a button is pressed, as a slideshow tick moves one: a
// sub-surface's new position and a commit. --toplevel covers with fullscreen toplevels
// even where the layer shell is offered. It runs until it is killed; without a compositor, or when
// the compositor goes away, it says so in one line and exits with 1; a bad option exits with 2.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/linux/picture_cache.h"
#include "platform/linux/poll_loop.h"
#include "platform/wayland/colour_buffer.h"
#include "platform/wayland/connection.h"
#include "platform/wayland/cover_surface.h"
#include "platform/wayland/picture_buffer.h"
#include "platform/wayland/seat_input.h"
#include "platform/wayland/sub_picture.h"

namespace {

using namespace velk::wayland;

constexpr const char* kName = "velk_wayland_parts_client";

struct Options {
    uint32_t background = 0x000000;
    std::optional<std::string> picture;
    int32_t x = 0, y = 0;
    std::optional<std::pair<int32_t, int32_t>> moveOnButton;
    CoverSurface::Shell shell = CoverSurface::Shell::Layer;
};

void Say(const char* format, auto... values) {
    std::printf(format, values...);
    std::fflush(stdout);
}

class PartsClient {
public:
    // `buttonPressed` runs after a button press is said.
    PartsClient(Connection& connection, const Options& options, std::function<void()> buttonPressed)
        : connection_(connection),
          options_(options),
          background_(connection.Shm(), options.background),
          input_([this](wl_surface* surface) { return PlaceOf(surface); },
                 InputEvents(std::move(buttonPressed))) {
        if (options.picture) {
            picture_ =
                std::get<velk::forms::Picture>(velk::linux_common::DecodeEmbeddedPicture(
                    *options.picture, velk::linux_common::PictureLayout::Words));
        }
        connection.On().outputAdded = [this](Output& output) { Cover(output); };
        connection.On().outputRemoved = [this](Output& output) { Uncover(output); };
        connection.On().seatChanged = [this, &connection](std::optional<Global> seat) {
            input_.Use(connection.Registry(), seat);
        };
        for (Output* output : connection.Outputs()) Cover(*output);
        input_.Use(connection.Registry(), connection.Seat());
    }

    // The picture to `x, y` of its output, wherever it is shown now or later.
    void MovePicture(int32_t x, int32_t y) {
        place_ = {x, y};
        if (!shown_) return;
        shown_->Place(x, y);
        pictureCover_->Commit();
    }

private:
    static SeatInput::Events InputEvents(std::function<void()> buttonPressed) {
        return {
            .pointerMoved = [](LayoutPoint point) { Say("pointer %.2f %.2f\n", point.x, point.y); },
            .buttonPressed =
                [buttonPressed](uint32_t button) {
                    Say("button %u\n", button);
                    buttonPressed();
                },
            .scrolled = [] { Say("scroll\n"); },
            .keyPressed = [](int16_t code, uint32_t symbol) { Say("key %d %u\n", code, symbol); },
        };
    }

    std::optional<OutputPlace> PlaceOf(wl_surface* surface) const {
        for (const auto& [output, cover] : covers_) {
            if (cover->Surface() == surface) return output->Place();
        }
        return std::nullopt;
    }

    void Cover(Output& output) {
        covers_[&output] =
            std::make_unique<CoverSurface>(connection_, output, background_, options_.shell,
                                           [this](CoverSurface& cover) { Closed(cover); });
        PlacePicture();
    }

    void Uncover(Output& output) {
        const auto found = covers_.find(&output);
        if (found == covers_.end()) return;
        Drop(*found->second);
    }

    void Closed(CoverSurface& cover) {
        Say("closed %s\n", cover.CoveredOutput().Name().c_str());
        Drop(cover);
    }

    void Drop(CoverSurface& cover) {
        input_.Forget(cover.Surface());
        if (pictureCover_ == &cover) {
            shown_.reset();
            pictureCover_ = nullptr;
        }
        covers_.erase(&cover.CoveredOutput());
        PlacePicture();
    }

    // The picture on the cover of the design's output, in a buffer at that
    // output's scale, made once.
    void PlacePicture() {
        if (!picture_) return;
        Output* design = connection_.DesignOutput();
        const auto found = design ? covers_.find(design) : covers_.end();
        CoverSurface* cover = found == covers_.end() ? nullptr : found->second.get();
        if (cover == pictureCover_) return;
        shown_.reset();
        pictureCover_ = cover;
        if (!cover) return;
        auto& buffer = buffers_[design->Scale()];
        if (!buffer)
            buffer = std::make_unique<PictureBuffer>(connection_.Shm(), *picture_, design->Scale());
        shown_ = std::make_unique<SubPicture>(connection_.Compositor(), connection_.Subcompositor(),
                                              cover->Surface(), *buffer);
        shown_->Place(place_.first, place_.second);
        shown_->Show();
        cover->Commit();
    }

    Connection& connection_;
    const Options& options_;
    ColourBuffer background_;
    std::optional<velk::forms::Picture> picture_;
    std::map<int32_t, std::unique_ptr<PictureBuffer>> buffers_;  // by scale
    std::map<Output*, std::unique_ptr<CoverSurface>> covers_;
    CoverSurface* pictureCover_ = nullptr;
    std::unique_ptr<SubPicture> shown_;
    std::pair<int32_t, int32_t> place_{options_.x, options_.y};
    SeatInput input_;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--background" && i + 1 < argc) {
            const std::string colour = argv[++i];
            if (colour.size() != 7 || colour[0] != '#') return std::nullopt;
            options.background =
                static_cast<uint32_t>(std::strtoul(colour.c_str() + 1, nullptr, 16));
        } else if (option == "--picture" && i + 3 < argc) {
            options.picture = argv[++i];
            options.x = std::atoi(argv[++i]);
            options.y = std::atoi(argv[++i]);
        } else if (option == "--move-on-button" && i + 2 < argc) {
            const int32_t x = std::atoi(argv[++i]);
            options.moveOnButton = std::pair(x, std::atoi(argv[++i]));
        } else if (option == "--toplevel") {
            options.shell = CoverSurface::Shell::Toplevel;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "%s: usage: %s [--background #RRGGBB] [--picture NAME X Y] [--move-on-button "
                     "X Y] [--toplevel]\n",
                     kName, kName);
        return 2;
    }
    std::optional<Connection> connection;
    try {
        connection.emplace();
    } catch (const ConnectionError& error) {
        std::fprintf(stderr, "%s: %s\n", kName, error.what());
        return 1;
    }
    velk::linux_common::PollLoop loop;
    connection->On().ended = [&] { loop.Quit(1); };
    PartsClient client(*connection, *options, [&] {
        if (!options->moveOnButton) return;
        loop.Timers().Set(&client, 1, velk::linux_common::Clock::now(), [&] {
            client.MovePicture(options->moveOnButton->first, options->moveOnButton->second);
            loop.Timers().Stop(&client);
        });
    });
    Say("shell %s\n", connection->HasLayerShell() && options->shell == CoverSurface::Shell::Layer
                          ? "layer"
                          : "toplevel");
    const int status = loop.Run(*connection);
    if (connection->Ended()) std::fprintf(stderr, "%s: the compositor went away\n", kName);
    return status;
}
