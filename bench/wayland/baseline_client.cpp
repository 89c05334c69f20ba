// The cheapest Wayland screen saver the benchmark compares the program with,
// and the client that proves the Wayland test harness. It covers every
// output with one overlay layer-shell surface (anchored to every edge,
// exclusive zone -1, exclusive keyboard) filled with one colour from a
// tiny wl_shm buffer that the compositor scales to the output, hides
// the pointer over it, and once a second has the compositor recompose a
// photograph-sized rectangle, as a slideshow tick would. An output plugged
// in is covered at once; a surface the compositor closes goes alone. Where
// the compositor has no layer shell, or with --toplevel, each output gets a
// fullscreen toplevel instead.
//
//   velk_wayland_baseline [--background #RRGGBB] [--duration N] [--toplevel]
//
// It ends with exit code 0 on a key press, a button, a scroll, a pointer
// move of 5 pixels or more from the first position seen (in layout
// coordinates, so also across an output border), and on SIGTERM, SIGINT or
// SIGHUP. Without a compositor, or one without the layer shell, and when
// the compositor goes away, it says so in one line and exits with 1; a bad
// option exits with 2.
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/wayland/colour_buffer.h"
#include "platform/wayland/unique_fd.h"
#include "platform/wayland/wayland_owner.h"

namespace {

using velk::wayland::Bind;
using velk::wayland::Owned;
using velk::wayland::UniqueFd;
using Clock = std::chrono::steady_clock;

constexpr const char* kName = "velk_wayland_baseline";

struct LayoutPoint {
    double x = 0, y = 0;
};

class Baseline;

// One output and the surface that covers it.
struct Cover {
    Baseline* client = nullptr;
    uint32_t name = 0;
    Owned<wl_output> output;
    Owned<zxdg_output_v1> xdgOutput;
    // Where the output lies in the layout, and its size, in logical pixels.
    int32_t x = 0, y = 0, logicalWidth = 1, logicalHeight = 1;
    Owned<wl_surface> surface;
    Owned<wp_viewport> viewport;
    Owned<zwlr_layer_surface_v1> layer;
    // The fallback: a fullscreen toplevel and the size it was given.
    Owned<xdg_surface> xdgSurface;
    Owned<xdg_toplevel> toplevel;
    int32_t width = 0, height = 0;
    bool shown = false;
};

class Baseline {
public:
    Baseline(uint32_t rrggbb, bool toplevels) : colour_(rrggbb), toplevels_(toplevels) {}

    // Connects and covers every output; an error message, or empty.
    std::string Start();
    // Runs until an input or a signal ends it (0) or the compositor goes (1).
    int Run(int signals);

private:
    static const wl_registry_listener kRegistry;
    static const wl_seat_listener kSeat;
    static const wl_pointer_listener kPointer;
    static const wl_keyboard_listener kKeyboard;
    static const zxdg_output_v1_listener kXdgOutput;
    static const zwlr_layer_surface_v1_listener kLayer;
    static const xdg_wm_base_listener kWmBase;
    static const xdg_surface_listener kXdgSurface;
    static const xdg_toplevel_listener kToplevel;

    void Global(uint32_t name, const std::string& interface, uint32_t version);
    void GlobalRemoved(uint32_t name);
    void CoverOutput(Cover& cover);
    void Show(Cover& cover, int32_t width, int32_t height);
    void Closed(Cover& cover);
    void Capabilities(uint32_t capabilities);
    void PointerAt(wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
    void Tick();

    uint32_t colour_;
    bool toplevels_;
    // Declared first, so that it is disconnected after every object below.
    Owned<wl_display> display_;
    Owned<wl_registry> registry_;
    Owned<wl_compositor> compositor_;
    Owned<wl_shm> shm_;
    Owned<wp_viewporter> viewporter_;
    Owned<zwlr_layer_shell_v1> layerShell_;
    Owned<zxdg_output_manager_v1> outputManager_;
    Owned<xdg_wm_base> wmBase_;
    Owned<wl_seat> seat_;
    uint32_t seatName_ = 0;
    Owned<wl_pointer> pointer_;
    Owned<wl_keyboard> keyboard_;
    std::optional<velk::wayland::ColourBuffer> buffer_;
    std::vector<std::unique_ptr<Cover>> covers_;
    bool started_ = false;  // the globals are bound: outputs are covered as they come
    Cover* pointerCover_ = nullptr;
    std::optional<LayoutPoint> firstPosition_;
    bool ending_ = false;
};

void Baseline::Global(uint32_t name, const std::string& interface, uint32_t version) {
    wl_registry* registry = registry_.get();
    if (interface == wl_compositor_interface.name) {
        compositor_ = Bind<wl_compositor>(registry, name, wl_compositor_interface, version, 4);
    } else if (interface == wl_shm_interface.name) {
        shm_ = Bind<wl_shm>(registry, name, wl_shm_interface, version, 1);
    } else if (interface == wp_viewporter_interface.name) {
        viewporter_ = Bind<wp_viewporter>(registry, name, wp_viewporter_interface, version, 1);
    } else if (interface == zwlr_layer_shell_v1_interface.name) {
        layerShell_ =
            Bind<zwlr_layer_shell_v1>(registry, name, zwlr_layer_shell_v1_interface, version, 4);
    } else if (interface == xdg_wm_base_interface.name) {
        wmBase_ = Bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, 2);
        xdg_wm_base_add_listener(wmBase_.get(), &kWmBase, this);
    } else if (interface == zxdg_output_manager_v1_interface.name) {
        outputManager_ = Bind<zxdg_output_manager_v1>(registry, name,
                                                      zxdg_output_manager_v1_interface, version, 2);
    } else if (interface == wl_seat_interface.name && !seat_) {
        seat_ = Bind<wl_seat>(registry, name, wl_seat_interface, version, 5);
        seatName_ = name;
        wl_seat_add_listener(seat_.get(), &kSeat, this);
    } else if (interface == wl_output_interface.name) {
        auto cover = std::make_unique<Cover>();
        cover->client = this;
        cover->name = name;
        cover->output = Bind<wl_output>(registry, name, wl_output_interface, version, 3);
        if (started_) CoverOutput(*cover);
        covers_.push_back(std::move(cover));
    }
}

void Baseline::GlobalRemoved(uint32_t name) {
    if (seat_ && name == seatName_) {
        pointerCover_ = nullptr;
        pointer_.reset();
        keyboard_.reset();
        seat_.reset();
        return;
    }
    std::erase_if(covers_, [&](const std::unique_ptr<Cover>& cover) {
        if (cover->name != name) return false;
        if (pointerCover_ == cover.get()) pointerCover_ = nullptr;
        return true;
    });
}

void Baseline::CoverOutput(Cover& cover) {
    if (outputManager_) {
        cover.xdgOutput.reset(
            zxdg_output_manager_v1_get_xdg_output(outputManager_.get(), cover.output.get()));
        zxdg_output_v1_add_listener(cover.xdgOutput.get(), &kXdgOutput, &cover);
    }
    cover.surface.reset(wl_compositor_create_surface(compositor_.get()));
    cover.viewport.reset(wp_viewporter_get_viewport(viewporter_.get(), cover.surface.get()));
    if (toplevels_) {
        cover.xdgSurface.reset(xdg_wm_base_get_xdg_surface(wmBase_.get(), cover.surface.get()));
        xdg_surface_add_listener(cover.xdgSurface.get(), &kXdgSurface, &cover);
        cover.toplevel.reset(xdg_surface_get_toplevel(cover.xdgSurface.get()));
        xdg_toplevel_add_listener(cover.toplevel.get(), &kToplevel, &cover);
        xdg_toplevel_set_title(cover.toplevel.get(), "velk-baseline");
        xdg_toplevel_set_fullscreen(cover.toplevel.get(), cover.output.get());
        wl_surface_commit(cover.surface.get());
        return;
    }
    cover.layer.reset(zwlr_layer_shell_v1_get_layer_surface(
        layerShell_.get(), cover.surface.get(), cover.output.get(),
        ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "velk-baseline"));
    zwlr_layer_surface_v1* layer = cover.layer.get();
    zwlr_layer_surface_v1_set_anchor(
        layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                   ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    zwlr_layer_surface_v1_set_exclusive_zone(layer, -1);
    // 1 is "exclusive" from version 4 on and "true" before: the keyboard
    // goes to this surface either way.
    zwlr_layer_surface_v1_set_keyboard_interactivity(layer, 1);
    zwlr_layer_surface_v1_add_listener(layer, &kLayer, &cover);
    // The first commit carries no buffer: the compositor answers with the
    // size, and the buffer goes with the acknowledgement.
    wl_surface_commit(cover.surface.get());
}

// The compositor's size for the surface acknowledged: the colour goes on.
void Baseline::Show(Cover& cover, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return;
    buffer_->Fill(cover.surface.get(), cover.viewport.get(), width, height);
    wl_surface_commit(cover.surface.get());
    cover.shown = true;
}

// The compositor took the surface away (its output went, say): the other
// outputs stay covered.
void Baseline::Closed(Cover& cover) {
    if (pointerCover_ == &cover) pointerCover_ = nullptr;
    cover.shown = false;
    cover.layer.reset();
    cover.toplevel.reset();
    cover.xdgSurface.reset();
    cover.viewport.reset();
    cover.surface.reset();
}

void Baseline::Capabilities(uint32_t capabilities) {
    const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
    const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    if (pointer && !pointer_) {
        pointer_.reset(wl_seat_get_pointer(seat_.get()));
        wl_pointer_add_listener(pointer_.get(), &kPointer, this);
    } else if (!pointer && pointer_) {
        pointerCover_ = nullptr;
        pointer_.reset();
    }
    if (keyboard && !keyboard_) {
        keyboard_.reset(wl_seat_get_keyboard(seat_.get()));
        wl_keyboard_add_listener(keyboard_.get(), &kKeyboard, this);
    } else if (!keyboard && keyboard_) {
        keyboard_.reset();
    }
}

// The 5-pixel rule, measured in layout coordinates from the first position
// seen, so that a move from one output's surface onto another's counts by
// its real length.
void Baseline::PointerAt(wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
    if (surface != nullptr) {
        pointerCover_ = nullptr;
        for (const auto& cover : covers_) {
            if (cover->surface.get() == surface) pointerCover_ = cover.get();
        }
    }
    if (pointerCover_ == nullptr) return;
    const LayoutPoint here{pointerCover_->x + wl_fixed_to_double(x),
                           pointerCover_->y + wl_fixed_to_double(y)};
    if (!firstPosition_) {
        firstPosition_ = here;
    } else if (std::fabs(here.x - firstPosition_->x) >= 5 ||
               std::fabs(here.y - firstPosition_->y) >= 5) {
        ending_ = true;
    }
}

// What a slideshow tick costs the compositor at the least: a rectangle of a
// photograph's size recomposed on the first output, with no pixel copied
// in the client.
void Baseline::Tick() {
    for (const auto& cover : covers_) {
        if (!cover->shown) continue;
        buffer_->Refresh(cover->surface.get(), 50, 50, 321, 241);
        wl_surface_commit(cover->surface.get());
        return;
    }
}

const wl_registry_listener Baseline::kRegistry = {
    .global =
        [](void* data, wl_registry*, uint32_t name, const char* interface, uint32_t version) {
            static_cast<Baseline*>(data)->Global(name, interface, version);
        },
    .global_remove = [](void* data, wl_registry*,
                        uint32_t name) { static_cast<Baseline*>(data)->GlobalRemoved(name); },
};

const wl_seat_listener Baseline::kSeat = {
    .capabilities =
        [](void* data, wl_seat*, uint32_t capabilities) {
            static_cast<Baseline*>(data)->Capabilities(capabilities);
        },
    .name = [](void*, wl_seat*, const char*) {},
};

const wl_pointer_listener Baseline::kPointer = {
    .enter =
        [](void* data, wl_pointer* pointer, uint32_t serial, wl_surface* surface, wl_fixed_t x,
           wl_fixed_t y) {
            wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);  // hidden over the cover
            static_cast<Baseline*>(data)->PointerAt(surface, x, y);
        },
    .leave = [](void* data, wl_pointer*, uint32_t,
                wl_surface*) { static_cast<Baseline*>(data)->pointerCover_ = nullptr; },
    .motion = [](void* data, wl_pointer*, uint32_t, wl_fixed_t x,
                 wl_fixed_t y) { static_cast<Baseline*>(data)->PointerAt(nullptr, x, y); },
    .button =
        [](void* data, wl_pointer*, uint32_t, uint32_t, uint32_t, uint32_t state) {
            if (state == WL_POINTER_BUTTON_STATE_PRESSED)
                static_cast<Baseline*>(data)->ending_ = true;
        },
    .axis = [](void* data, wl_pointer*, uint32_t, uint32_t,
               wl_fixed_t) { static_cast<Baseline*>(data)->ending_ = true; },
    .frame = [](void*, wl_pointer*) {},
    .axis_source = [](void*, wl_pointer*, uint32_t) {},
    .axis_stop = [](void*, wl_pointer*, uint32_t, uint32_t) {},
    .axis_discrete = [](void*, wl_pointer*, uint32_t, int32_t) {},
    .axis_value120 = nullptr,  // from version 8; the pointer is bound at 5
};

const wl_keyboard_listener Baseline::kKeyboard = {
    // No key is read by its symbol here: the keymap is not needed.
    .keymap = [](void*, wl_keyboard*, uint32_t, int32_t fd, uint32_t) { UniqueFd keymap(fd); },
    .enter = [](void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {},
    .leave = [](void*, wl_keyboard*, uint32_t, wl_surface*) {},
    .key =
        [](void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t state) {
            // A press only: the release of a key pressed before the saver
            // started does not end it.
            if (state == WL_KEYBOARD_KEY_STATE_PRESSED)
                static_cast<Baseline*>(data)->ending_ = true;
        },
    .modifiers = [](void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {},
    .repeat_info = [](void*, wl_keyboard*, int32_t, int32_t) {},
};

const zxdg_output_v1_listener Baseline::kXdgOutput = {
    .logical_position =
        [](void* data, zxdg_output_v1*, int32_t x, int32_t y) {
            static_cast<Cover*>(data)->x = x;
            static_cast<Cover*>(data)->y = y;
        },
    .logical_size =
        [](void* data, zxdg_output_v1*, int32_t width, int32_t height) {
            static_cast<Cover*>(data)->logicalWidth = width;
            static_cast<Cover*>(data)->logicalHeight = height;
        },
    .done = [](void*, zxdg_output_v1*) {},
    .name = [](void*, zxdg_output_v1*, const char*) {},
    .description = [](void*, zxdg_output_v1*, const char*) {},
};

const zwlr_layer_surface_v1_listener Baseline::kLayer = {
    .configure =
        [](void* data, zwlr_layer_surface_v1*, uint32_t serial, uint32_t width, uint32_t height) {
            Cover& cover = *static_cast<Cover*>(data);
            zwlr_layer_surface_v1_ack_configure(cover.layer.get(), serial);
            cover.client->Show(cover, static_cast<int32_t>(width), static_cast<int32_t>(height));
        },
    .closed =
        [](void* data, zwlr_layer_surface_v1*) {
            Cover& cover = *static_cast<Cover*>(data);
            cover.client->Closed(cover);
        },
};

const xdg_wm_base_listener Baseline::kWmBase = {
    .ping = [](void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); },
};

const xdg_surface_listener Baseline::kXdgSurface = {
    // A size of 0 leaves it to the client: the output's size, until the
    // compositor makes the toplevel fullscreen and says so (sway does that
    // only once the surface is shown).
    .configure =
        [](void* data, xdg_surface* surface, uint32_t serial) {
            Cover& cover = *static_cast<Cover*>(data);
            xdg_surface_ack_configure(surface, serial);
            cover.client->Show(cover, cover.width > 0 ? cover.width : cover.logicalWidth,
                               cover.height > 0 ? cover.height : cover.logicalHeight);
        },
};

const xdg_toplevel_listener Baseline::kToplevel = {
    // The size comes before the surface's configure, which applies it.
    .configure =
        [](void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*) {
            Cover& cover = *static_cast<Cover*>(data);
            cover.width = width;
            cover.height = height;
        },
    .close =
        [](void* data, xdg_toplevel*) {
            Cover& cover = *static_cast<Cover*>(data);
            cover.client->Closed(cover);
        },
    .configure_bounds = nullptr,  // from version 4; bound at 2
    .wm_capabilities = nullptr,   // from version 5
};

std::string Baseline::Start() {
    display_.reset(wl_display_connect(nullptr));
    if (!display_) return "cannot connect to a Wayland compositor";
    registry_.reset(wl_display_get_registry(display_.get()));
    wl_registry_add_listener(registry_.get(), &kRegistry, this);
    if (wl_display_roundtrip(display_.get()) < 0) return "the compositor went away";
    if (!compositor_ || !shm_) return "the compositor offers no wl_compositor or wl_shm";
    if (!layerShell_) toplevels_ = true;
    if (toplevels_ && !wmBase_)
        return "the compositor offers neither a layer shell nor xdg_wm_base";
    if (!viewporter_) return "the compositor offers no viewporter (wp_viewporter)";
    buffer_.emplace(shm_.get(), colour_);
    if (!*buffer_) return "cannot make a shared-memory buffer";
    started_ = true;
    for (const auto& cover : covers_) CoverOutput(*cover);
    return "";
}

int Baseline::Run(int signals) {
    wl_display* display = display_.get();
    auto nextTick = Clock::now() + std::chrono::seconds(1);
    while (!ending_) {
        while (wl_display_prepare_read(display) != 0) {
            if (wl_display_dispatch_pending(display) < 0) return 1;
        }
        if (wl_display_flush(display) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(display);
            return 1;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(nextTick - Clock::now());
        pollfd fds[] = {{wl_display_get_fd(display), POLLIN, 0}, {signals, POLLIN, 0}};
        const int ready = poll(fds, 2, static_cast<int>(std::max<int64_t>(0, left.count())));
        if (ready > 0 && (fds[0].revents & (POLLIN | POLLERR | POLLHUP)) != 0) {
            if (wl_display_read_events(display) < 0) return 1;
        } else {
            wl_display_cancel_read(display);
        }
        if (wl_display_dispatch_pending(display) < 0) return 1;
        if (ready > 0 && (fds[1].revents & POLLIN) != 0) return 0;
        if (Clock::now() >= nextTick) {
            Tick();
            nextTick += std::chrono::seconds(1);
        }
    }
    return 0;
}

// "#RRGGBB" as a number, or nothing.
std::optional<uint32_t> ParseColour(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    if (text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return std::nullopt;
    return static_cast<uint32_t>(std::strtoul(text.c_str() + 1, nullptr, 16));
}

}  // namespace

int main(int argc, char** argv) {
    uint32_t colour = 0x010000;
    bool toplevels = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--background" && hasValue) {
            const auto parsed = ParseColour(argv[++i]);
            if (!parsed) {
                std::fprintf(stderr, "%s: --background takes a colour #RRGGBB, not %s\n", kName,
                             argv[i]);
                return 2;
            }
            colour = *parsed;
        } else if (option == "--toplevel") {
            toplevels = true;
        } else if (option == "--duration" && hasValue) {
            ++i;  // the program's command lines work here too: the interval is fixed
        } else {
            std::fprintf(stderr, "%s: unknown option %s\n", kName, option.c_str());
            return 2;
        }
    }
    // The ending signals come through a descriptor that the loop waits on
    // with the compositor's, so none is lost between two waits.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGHUP);
    sigprocmask(SIG_BLOCK, &ending, nullptr);
    const UniqueFd signals(signalfd(-1, &ending, SFD_CLOEXEC));
    if (!signals) {
        std::fprintf(stderr, "%s: cannot wait for signals\n", kName);
        return 1;
    }
    Baseline baseline(colour, toplevels);
    const std::string error = baseline.Start();
    if (!error.empty()) {
        std::fprintf(stderr, "%s: %s\n", kName, error.c_str());
        return 1;
    }
    const int status = baseline.Run(signals.get());
    if (status != 0) std::fprintf(stderr, "%s: the compositor went away\n", kName);
    return status;
}
