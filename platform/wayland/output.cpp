/*
 * Gathers what the compositor tells about one output, event by event, and declares it known once a
 * description is complete. The listeners write straight into the members, and Done, reached from
 * the done events of wl_output and of older xdg-outputs, decides whether the description counts.
 * The place has two sources: wl_output's position and mode serve until UseXdgOutput has made an
 * xdg-output, whose logical position and size then take over.
 */
#include "platform/wayland/output.h"

namespace velk::wayland {

Output::Output(wl_registry* registry, uint32_t name, uint32_t version,
               std::function<void(Output&)> ready)
    : globalName_(name),
      ready_(std::move(ready)),
      output_(Bind<wl_output>(registry, name, wl_output_interface, version, 4)) {
    wl_output_add_listener(output_.get(), &kOutput, this);
}

void Output::UseXdgOutput(zxdg_output_manager_v1* manager) {
    // A second call or a missing manager changes nothing, so the order in which globals are
    // announced need not matter to the caller.
    if (xdgOutput_ || manager == nullptr) return;
    xdgOutput_.reset(zxdg_output_manager_v1_get_xdg_output(manager, output_.get()));
    zxdg_output_v1_add_listener(xdgOutput_.get(), &kXdgOutput, this);
}

// wl_output's done ends every description; before version 3 of
// xdg-output its own done ends the logical part too. A description counts
// once xdg-output, where it is asked, has sent the logical place.
void Output::Done() {
    // wl_output's done may come before xdg-output has answered; reporting then would hand out a
    // place that is not yet the logical one.
    if (xdgOutput_ && !xdgPlace_) return;
    if (!xdgOutput_) {
        // A mode of 3840 x 2160 at scale 2 gives 1920 x 1080. The scale listener keeps scale_ at 1
        // or more, so this never divides by zero.
        place_.width = modeWidth_ / scale_;
        place_.height = modeHeight_ / scale_;
    }
    // known_ is set before the callback, which may ask Known(). Later descriptions change the
    // members without running it again.
    const bool first = !known_;
    known_ = true;
    if (first && ready_) ready_(*this);
}

const wl_output_listener Output::kOutput = {
    .geometry =
        [](void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t, const char*,
           const char*, int32_t) {
            auto& output = *static_cast<Output*>(data);
            // With an xdg-output in use, this position would overwrite the logical one.
            if (output.xdgOutput_) return;
            output.place_.x = x;
            output.place_.y = y;
        },
    .mode =
        [](void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
            // A compositor may list modes that are not in use; only the current one gives the
            // size.
            if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
            static_cast<Output*>(data)->modeWidth_ = width;
            static_cast<Output*>(data)->modeHeight_ = height;
        },
    .done = [](void* data, wl_output*) { static_cast<Output*>(data)->Done(); },
    .scale = [](void* data, wl_output*,
                int32_t factor) { static_cast<Output*>(data)->scale_ = factor < 1 ? 1 : factor; },
    .name = [](void* data, wl_output*,
               const char* name) { static_cast<Output*>(data)->name_ = name; },
    .description = [](void*, wl_output*, const char*) {},
};

const zxdg_output_v1_listener Output::kXdgOutput = {
    .logical_position =
        [](void* data, zxdg_output_v1*, int32_t x, int32_t y) {
            auto& output = *static_cast<Output*>(data);
            output.place_.x = x;
            output.place_.y = y;
            // Position and size come in one batch ahead of the done event, so the position can
            // stand for both.
            output.xdgPlace_ = true;
        },
    .logical_size =
        [](void* data, zxdg_output_v1*, int32_t width, int32_t height) {
            static_cast<Output*>(data)->place_.width = width;
            static_cast<Output*>(data)->place_.height = height;
        },
    .done =
        [](void* data, zxdg_output_v1* output) {
            // From version 3 on wl_output's done alone ends a description.
            if (zxdg_output_v1_get_version(output) < 3) static_cast<Output*>(data)->Done();
        },
    .name =
        [](void* data, zxdg_output_v1*, const char* name) {
            auto& output = *static_cast<Output*>(data);
            // wl_output's own name wins, as its listener overwrites this one; before version 4 it
            // sends none and this is the only source.
            if (output.name_.empty()) output.name_ = name;
        },
    .description = [](void*, zxdg_output_v1*, const char*) {},
};

}  // namespace velk::wayland
