// The surface that covers one output: a layer-shell surface on the overlay
// layer (anchored to every edge, exclusive zone -1, exclusive keyboard),
// or, where the compositor offers no layer shell or the caller asks for it,
// a fullscreen xdg_toplevel on that output. The background is a tiny
// buffer of one colour that the compositor stretches to the surface
// (ColourBuffer), so that no full-screen buffer exists; the pictures go on
// sub-surfaces above it (SubPicture).
//
// The first commit carries no buffer; the compositor answers with the size
// and the buffer goes with each acknowledgement. When the compositor
// closes the surface (its output went, say), `closed` runs: the caller
// drops this cover alone and the other outputs stay covered.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/wayland/colour_buffer.h"
#include "platform/wayland/connection.h"
#include "platform/wayland/output.h"
#include "platform/wayland/wayland_owner.h"

namespace velk::wayland {

class CoverSurface {
public:
    enum class Shell { Layer, Toplevel };

    // Covers `output` with `background` (both must outlive it) on the
    // layer shell if `shell` asks for it and the compositor offers one,
    // else as a fullscreen toplevel. `closed` may destroy this object.
    CoverSurface(Connection& connection, Output& output, const ColourBuffer& background,
                 Shell shell, std::function<void(CoverSurface&)> closed);
    CoverSurface(const CoverSurface&) = delete;
    CoverSurface& operator=(const CoverSurface&) = delete;

    // `configured` runs after each configure, once the surface shows the
    // background at its new size.
    void OnConfigured(std::function<void(CoverSurface&)> configured) {
        configured_ = std::move(configured);
    }
    // Shows `background` (which must outlive it) from now on.
    void SetBackground(const ColourBuffer& background);

    Output& CoveredOutput() const { return output_; }
    wl_surface* Surface() const { return surface_.get(); }
    Shell UsedShell() const { return layer_ ? Shell::Layer : Shell::Toplevel; }
    // The compositor has configured it and it shows the background.
    bool Shown() const { return shown_; }
    // The size the compositor gave it, in logical pixels, once shown.
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // Applies what changed for the sub-surfaces (their places).
    void Commit() { wl_surface_commit(surface_.get()); }

private:
    static const zwlr_layer_surface_v1_listener kLayer;
    static const xdg_surface_listener kXdgSurface;
    static const xdg_toplevel_listener kToplevel;

    void Configured(int32_t width, int32_t height);

    Output& output_;
    const ColourBuffer* background_;
    std::function<void(CoverSurface&)> closed_;
    std::function<void(CoverSurface&)> configured_;
    Owned<wl_surface> surface_;
    Owned<wp_viewport> viewport_;
    Owned<zwlr_layer_surface_v1> layer_;
    Owned<xdg_surface> xdgSurface_;
    Owned<xdg_toplevel> toplevel_;
    int32_t toplevelWidth_ = 0, toplevelHeight_ = 0;  // what the last toplevel configure asked
    int32_t width_ = 0, height_ = 0;
    bool shown_ = false;
};

}  // namespace velk::wayland
