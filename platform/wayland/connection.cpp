#include "platform/wayland/connection.h"

#include <cerrno>
#include <cstdlib>

namespace velk::wayland {

namespace {

// Where libwayland looks for the compositor named `name`, or for the one
// WAYLAND_DISPLAY names, for the one line that says what was tried; and
// whether it can look at all: a socket's name without XDG_RUNTIME_DIR names
// no place (libwayland would say so on a line of its own).
struct Place {
    std::string where;
    bool reachable = true;
};

Place Where(const std::optional<std::string>& name) {
    const char* variable = std::getenv("WAYLAND_DISPLAY");
    std::string socket = name ? *name : variable && *variable ? variable : "wayland-0";
    if (socket.starts_with('/')) return {socket};
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') {
        // A socket handed over by the parent needs no folder.
        const char* handed = std::getenv("WAYLAND_SOCKET");
        return {socket + " (XDG_RUNTIME_DIR is unset)", handed != nullptr && *handed != '\0'};
    }
    return {std::string(runtime) + "/" + socket};
}

}  // namespace

Connection::Connection(std::optional<std::string> name) {
    const auto [where, reachable] = Where(name);
    if (reachable) display_.reset(wl_display_connect(name ? name->c_str() : nullptr));
    if (!display_) throw ConnectionError("no Wayland compositor answers at " + where);
    registry_.reset(wl_display_get_registry(display_.get()));
    wl_registry_add_listener(registry_.get(), &kRegistry, this);
    // One answer lists the globals. The outputs describe themselves later,
    // in the same answer as the first configure of the surfaces that cover
    // them, so that covering waits for no round trip of its own.
    if (!Roundtrip())
        throw ConnectionError("the Wayland compositor at " + where + " went away");
    const auto missing = [&](const char* interface) {
        return ConnectionError("the Wayland compositor at " + where + " offers no " + interface);
    };
    if (!compositor_) throw missing("wl_compositor");
    if (!subcompositor_) throw missing("wl_subcompositor");
    if (!shm_) throw missing("wl_shm");
    if (!viewporter_) throw missing("wp_viewporter");
    if (!layerShell_ && !wmBase_) throw missing("zwlr_layer_shell_v1 or xdg_wm_base");
}

Connection::~Connection() {
    if (reading_) wl_display_cancel_read(display_.get());
}

void Connection::GlobalAdded(uint32_t name, const std::string& interface, uint32_t version) {
    wl_registry* registry = registry_.get();
    if (interface == wl_compositor_interface.name) {
        compositor_ = Bind<wl_compositor>(registry, name, wl_compositor_interface, version, 4);
    } else if (interface == wl_subcompositor_interface.name) {
        subcompositor_ =
            Bind<wl_subcompositor>(registry, name, wl_subcompositor_interface, version, 1);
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
                                                      zxdg_output_manager_v1_interface, version, 3);
        for (const auto& output : outputs_) output->UseXdgOutput(outputManager_.get());
    } else if (interface == wl_seat_interface.name && !seat_) {
        seat_ = Global{name, version};
        if (events_.seatChanged) events_.seatChanged(seat_);
    } else if (interface == wl_output_interface.name) {
        outputs_.push_back(std::make_unique<Output>(
            registry, name, version, [this](Output& output) { OutputReady(output); }));
        outputs_.back()->UseXdgOutput(outputManager_.get());
    }
}

void Connection::GlobalRemoved(uint32_t name) {
    if (seat_ && name == seat_->name) {
        seat_.reset();
        if (events_.seatChanged) events_.seatChanged(std::nullopt);
        return;
    }
    std::erase_if(outputs_, [&](const std::unique_ptr<Output>& output) {
        if (output->GlobalName() != name) return false;
        if (output->Known() && events_.outputRemoved) events_.outputRemoved(*output);
        return true;
    });
}

void Connection::OutputReady(Output& output) {
    if (events_.outputAdded) events_.outputAdded(output);
}

std::vector<Output*> Connection::Outputs() const {
    std::vector<Output*> known;
    for (const auto& output : outputs_) {
        if (output->Known()) known.push_back(output.get());
    }
    return known;
}

std::vector<Output*> Connection::AnnouncedOutputs() const {
    std::vector<Output*> announced;
    for (const auto& output : outputs_) announced.push_back(output.get());
    return announced;
}

Output* Connection::DesignOutput() const {
    const std::vector<Output*> known = Outputs();
    std::vector<OutputPlace> places;
    for (const Output* output : known) places.push_back(output->Place());
    const auto index = wayland::DesignOutput(places);
    return index ? known[*index] : nullptr;
}

bool Connection::Roundtrip() {
    if (ended_ || wl_display_roundtrip(display_.get()) < 0) {
        End();
        return false;
    }
    return true;
}

void Connection::End() {
    if (ended_) return;
    ended_ = true;
    if (events_.ended) events_.ended();
}

int Connection::Fd() const { return wl_display_get_fd(display_.get()); }

void Connection::DispatchPending() {
    if (!ended_ && wl_display_dispatch_pending(display_.get()) < 0) End();
}

bool Connection::PrepareToWait() {
    if (ended_) return false;
    // Events already read into the queue: another round dispatches them
    // before the loop may sleep.
    if (wl_display_prepare_read(display_.get()) != 0) return false;
    reading_ = true;
    // What the program wrote goes out before it sleeps; a full socket
    // (EAGAIN) is sent by a later flush, once the compositor has read.
    if (wl_display_flush(display_.get()) < 0 && errno != EAGAIN) {
        wl_display_cancel_read(display_.get());
        reading_ = false;
        End();
        return false;
    }
    return true;
}

void Connection::AfterWait(bool readable) {
    if (!reading_) return;
    reading_ = false;
    if (!readable) {
        wl_display_cancel_read(display_.get());
        return;
    }
    // A hung-up or broken socket reads as readable: the read fails, and
    // that is the end.
    if (wl_display_read_events(display_.get()) < 0) End();
}

void Connection::AfterWork() {
    if (events_.afterWork) events_.afterWork();
}

const wl_registry_listener Connection::kRegistry = {
    .global =
        [](void* data, wl_registry*, uint32_t name, const char* interface, uint32_t version) {
            static_cast<Connection*>(data)->GlobalAdded(name, interface, version);
        },
    .global_remove = [](void* data, wl_registry*,
                        uint32_t name) { static_cast<Connection*>(data)->GlobalRemoved(name); },
};

// A client that does not answer the compositor's ping may be taken for hung.
const xdg_wm_base_listener Connection::kWmBase = {
    .ping = [](void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); },
};

}  // namespace velk::wayland
