/*
 * Puts a surface over one output, gives it a role and then waits: the constructor ends with a
 * commit that has no buffer, and the first configure event brings the size needed to attach the
 * background. Both roles meet in Configured, the layer surface straight from its configure event,
 * the toplevel in two steps, where its own configure stores a size and the xdg_surface configure
 * applies it. The listeners get `this` as their data, so the object has to stay at one address
 * while its proxies live.
 */
#include "platform/wayland/cover_surface.h"

namespace velk::wayland {

CoverSurface::CoverSurface(Connection& connection, Output& output, const ColourBuffer& background,
                           Shell shell, std::function<void(CoverSurface&)> closed)
    : output_(output), background_(&background), closed_(std::move(closed)) {
    surface_.reset(wl_compositor_create_surface(connection.Compositor()));
    viewport_.reset(wp_viewporter_get_viewport(connection.Viewporter(), surface_.get()));
    if (shell == Shell::Layer && connection.HasLayerShell()) {
        layer_.reset(zwlr_layer_shell_v1_get_layer_surface(
            connection.LayerShell(), surface_.get(), output.Get(),
            ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "velk"));
        // No size is set, so it stays 0 x 0, which the protocol accepts only for an axis anchored
        // to both of its edges. Dropping one anchor would need a size on that axis.
        zwlr_layer_surface_v1_set_anchor(layer_.get(), ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP |
                                                           ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                                           ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT |
                                                           ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
        // With -1 the surface ignores the space that panels reserve; with 0 it would be moved
        // clear of them and leave them uncovered.
        zwlr_layer_surface_v1_set_exclusive_zone(layer_.get(), -1);
        // 1 is "exclusive" from version 4 on and "true" before: the
        // keyboard comes to this surface either way.
        zwlr_layer_surface_v1_set_keyboard_interactivity(layer_.get(), 1);
        zwlr_layer_surface_v1_add_listener(layer_.get(), &kLayer, this);
    } else {
        xdgSurface_.reset(
            xdg_wm_base_get_xdg_surface(connection.WindowManagerBase(), surface_.get()));
        xdg_surface_add_listener(xdgSurface_.get(), &kXdgSurface, this);
        toplevel_.reset(xdg_surface_get_toplevel(xdgSurface_.get()));
        xdg_toplevel_add_listener(toplevel_.get(), &kToplevel, this);
        xdg_toplevel_set_app_id(toplevel_.get(), "velk");
        xdg_toplevel_set_title(toplevel_.get(), "velk");
        xdg_toplevel_set_fullscreen(toplevel_.get(), output.Get());
    }
    // Role and listeners have to be in place by now, since this commit asks for the first
    // configure. A buffer attached before that configure is acknowledged would be a protocol
    // error.
    wl_surface_commit(surface_.get());
}

// A size of 0 leaves it to the client: the output's logical size.
void CoverSurface::Configured(int32_t width, int32_t height) {
    // Each axis falls back by itself: 0 x 0 on an output placed at 1920 x 1080 becomes 1920 x
    // 1080. This relies on the output's description having arrived, as its place is 0 x 0 until
    // then.
    if (width <= 0) width = output_.Place().width;
    if (height <= 0) height = output_.Place().height;
    width_ = width;
    height_ = height;
    // A toplevel's geometry is otherwise the extent of all its surfaces,
    // hidden pictures far outside the output among them.
    if (xdgSurface_) xdg_surface_set_window_geometry(xdgSurface_.get(), 0, 0, width, height);
    background_->Fill(surface_.get(), viewport_.get(), width, height);
    // The listener has already acknowledged the configure, so this commit applies the new geometry
    // and the background together as the answer to it.
    wl_surface_commit(surface_.get());
    // Set before the callback, which thus finds Shown() true and the new width and height in
    // place.
    shown_ = true;
    if (configured_) configured_(*this);
}

void CoverSurface::SetBackground(const ColourBuffer& background) {
    background_ = &background;
    // Before the first configure there is no size to fill, so only the pointer changes and
    // Configured uses it later. After a close nothing is drawn either.
    if (!shown_) return;
    background_->Fill(surface_.get(), viewport_.get(), width_, height_);
    wl_surface_commit(surface_.get());
}

const zwlr_layer_surface_v1_listener CoverSurface::kLayer = {
    .configure =
        [](void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t width,
           uint32_t height) {
            zwlr_layer_surface_v1_ack_configure(layer, serial);
            static_cast<CoverSurface*>(data)->Configured(static_cast<int32_t>(width),
                                                         static_cast<int32_t>(height));
        },
    .closed =
        [](void* data, zwlr_layer_surface_v1*) {
            auto& cover = *static_cast<CoverSurface*>(data);
            cover.shown_ = false;
            // This stays the last statement, here and in the toplevel's close: the callback may
            // destroy the cover, so nothing may touch it afterwards.
            if (cover.closed_) cover.closed_(cover);
        },
};

const xdg_surface_listener CoverSurface::kXdgSurface = {
    .configure =
        [](void* data, xdg_surface* surface, uint32_t serial) {
            xdg_surface_ack_configure(surface, serial);
            auto& cover = *static_cast<CoverSurface*>(data);
            cover.Configured(cover.toplevelWidth_, cover.toplevelHeight_);
        },
};

const xdg_toplevel_listener CoverSurface::kToplevel = {
    .configure =
        [](void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*) {
            // Only stored here: the xdg_surface configure that follows ends the sequence, and it
            // carries the serial to acknowledge.
            static_cast<CoverSurface*>(data)->toplevelWidth_ = width;
            static_cast<CoverSurface*>(data)->toplevelHeight_ = height;
        },
    .close =
        [](void* data, xdg_toplevel*) {
            auto& cover = *static_cast<CoverSurface*>(data);
            cover.shown_ = false;
            if (cover.closed_) cover.closed_(cover);
        },
    .configure_bounds = [](void*, xdg_toplevel*, int32_t, int32_t) {},
    .wm_capabilities = [](void*, xdg_toplevel*, wl_array*) {},
};

}  // namespace velk::wayland
