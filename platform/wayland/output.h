// One output of the compositor, as the program learns it: its place and
// size in the layout in logical pixels, its scale and its name. The place
// comes from xdg-output where the compositor offers it (wlroots sends 0, 0
// as wl_output's position); else from wl_output's position and mode.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/wayland/output_layout.h"
#include "platform/wayland/wayland_owner.h"

namespace velk::wayland {

class Output {
public:
    // Binds the global `name` at up to version 4; `ready` runs once the
    // compositor has sent a complete description. Later changes update
    // what the accessors answer.
    Output(wl_registry* registry, uint32_t name, uint32_t version,
           std::function<void(Output&)> ready);
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Asks xdg-output for the logical place; before the first description
    // arrives, so that the first one already has it.
    void UseXdgOutput(zxdg_output_manager_v1* manager);

    uint32_t GlobalName() const { return globalName_; }
    wl_output* Get() const { return output_.get(); }
    const OutputPlace& Place() const { return place_; }
    int32_t Scale() const { return scale_; }
    const std::string& Name() const { return name_; }
    // A complete description has arrived.
    bool Known() const { return known_; }

private:
    static const wl_output_listener kOutput;
    static const zxdg_output_v1_listener kXdgOutput;

    void Done();

    uint32_t globalName_;
    std::function<void(Output&)> ready_;
    Owned<wl_output> output_;
    Owned<zxdg_output_v1> xdgOutput_;
    OutputPlace place_;
    int32_t modeWidth_ = 0, modeHeight_ = 0;
    int32_t scale_ = 1;
    std::string name_;
    bool xdgPlace_ = false;  // xdg-output has sent the logical place
    bool known_ = false;
};

}  // namespace velk::wayland
