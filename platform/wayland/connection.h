// The program's connection to a Wayland compositor and the globals it binds:
// the compositor, shared memory, sub-surfaces, the layer shell when offered
// (else xdg-shell's window manager base), the viewporter and xdg-output's
// manager; and the outputs and the seat, learnt as they come and go. The
// seat is bound by its user (SeatInput), so that its listener is in place
// before the compositor describes it.
//
// The connection is also the poll loop's side of the compositor
// (platform/linux/poll_loop.h): its descriptor, the reading of events into
// the queue and their dispatch, and the flush before the loop sleeps. When
// the compositor goes away, whether a read fails or the descriptor hangs
// up, it reports the end once, at once, through `ended`.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/linux/poll_loop.h"
#include "platform/wayland/output.h"
#include "platform/wayland/wayland_owner.h"

namespace velk::wayland {

// No compositor answers, or the one that does lacks a global the program
// cannot do without. The message is one line naming what was tried.
class ConnectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A global of the registry: its name and the version offered.
struct Global {
    uint32_t name = 0;
    uint32_t version = 0;
};

class Connection : public linux_common::PollLoop::Connection {
public:
    struct Events {
        // An output is known (its place, scale and name) for the first
        // time, at the start or when it is plugged in later.
        std::function<void(Output&)> outputAdded;
        // An output is going; the object is destroyed after this returns.
        std::function<void(Output&)> outputRemoved;
        // The seat's global, when one appears after the start, or nothing
        // when it goes.
        std::function<void(std::optional<Global>)> seatChanged;
        // The compositor went away or broke the connection.
        std::function<void()> ended;
        // After each round of the loop: what changed is drawn and sent.
        std::function<void()> afterWork;
    };

    // Connects to `name` (a socket name or path, as WAYLAND_DISPLAY takes
    // one), or to WAYLAND_DISPLAY's compositor when none is given, and binds
    // the globals; raises ConnectionError. The outputs are announced then,
    // and described (outputAdded) once the loop dispatches. `events` may be
    // filled in later, before the first dispatch.
    explicit Connection(std::optional<std::string> name = std::nullopt);
    ~Connection() override;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Events& On() { return events_; }

    wl_display* Display() const { return display_.get(); }
    wl_compositor* Compositor() const { return compositor_.get(); }
    wl_subcompositor* Subcompositor() const { return subcompositor_.get(); }
    wl_shm* Shm() const { return shm_.get(); }
    wp_viewporter* Viewporter() const { return viewporter_.get(); }
    wl_registry* Registry() const { return registry_.get(); }
    // The first seat offered: the user's (a second one is a rare
    // multi-seat set-up whose input belongs to someone else).
    const std::optional<Global>& Seat() const { return seat_; }
    // The layer shell, when the compositor offers one; else covering falls
    // back to fullscreen toplevels on xdg-shell's window manager base.
    zwlr_layer_shell_v1* LayerShell() const { return layerShell_.get(); }
    xdg_wm_base* WindowManagerBase() const { return wmBase_.get(); }
    bool HasLayerShell() const { return static_cast<bool>(layerShell_); }

    // The outputs known so far (described: place, scale and name), in the
    // order the compositor announced them.
    std::vector<Output*> Outputs() const;
    // Every output announced, described yet or not: a surface can be made
    // for one before its description arrives.
    std::vector<Output*> AnnouncedOutputs() const;
    // The output that carries the design (DesignOutput), or none.
    Output* DesignOutput() const;

    // Sends what is written and waits until the compositor has answered
    // everything before it; false when the compositor went away.
    bool Roundtrip();
    bool Ended() const { return ended_; }

    // The poll loop's side.
    int Fd() const override;
    void DispatchPending() override;
    bool PrepareToWait() override;
    void AfterWait(bool readable) override;
    void AfterWork() override;

private:
    static const wl_registry_listener kRegistry;
    static const xdg_wm_base_listener kWmBase;

    void GlobalAdded(uint32_t name, const std::string& interface, uint32_t version);
    void GlobalRemoved(uint32_t name);
    void OutputReady(Output& output);
    void End();

    Events events_;
    // Declared first, so that it is disconnected after every object below.
    Owned<wl_display> display_;
    Owned<wl_registry> registry_;
    Owned<wl_compositor> compositor_;
    Owned<wl_subcompositor> subcompositor_;
    Owned<wl_shm> shm_;
    Owned<wp_viewporter> viewporter_;
    Owned<zxdg_output_manager_v1> outputManager_;
    Owned<zwlr_layer_shell_v1> layerShell_;
    Owned<xdg_wm_base> wmBase_;
    std::optional<Global> seat_;
    std::vector<std::unique_ptr<Output>> outputs_;
    bool reading_ = false;  // a read is prepared: it must be read or cancelled
    bool ended_ = false;
};

}  // namespace velk::wayland
