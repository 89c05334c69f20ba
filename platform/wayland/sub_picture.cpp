#include "platform/wayland/sub_picture.h"

#include <climits>

namespace velk::wayland {

namespace {

// Where a hidden picture goes: beyond any output layout, yet far enough
// from the limits of 32 bits that no compositor's sums of positions and
// sizes overflow.
constexpr int32_t kAway = -(1 << 24);

}  // namespace

SubPicture::SubPicture(wl_compositor* compositor, wl_subcompositor* subcompositor,
                       wl_surface* parent, const PictureBuffer& buffer)
    : surface_(wl_compositor_create_surface(compositor)) {
    subsurface_.reset(wl_subcompositor_get_subsurface(subcompositor, surface_.get(), parent));
    // Synchronised, as a sub-surface starts: its buffer applies with the
    // parent's commit that also applies its place, so it never shows at
    // 0, 0 first.
    wl_subsurface_set_position(subsurface_.get(), kAway, kAway);
    const Owned<wl_region> noInput(wl_compositor_create_region(compositor));
    wl_surface_set_input_region(surface_.get(), noInput.get());
    wl_surface_set_buffer_scale(surface_.get(), buffer.Scale());
    wl_surface_attach(surface_.get(), buffer.Get(), 0, 0);
    wl_surface_damage(surface_.get(), 0, 0, INT32_MAX, INT32_MAX);
    wl_surface_commit(surface_.get());
}

void SubPicture::Place(int32_t x, int32_t y) {
    if (x == x_ && y == y_) return;
    x_ = x;
    y_ = y;
    if (shown_) wl_subsurface_set_position(subsurface_.get(), x_, y_);
}

void SubPicture::PlaceAbove(wl_surface* sibling) {
    wl_subsurface_place_above(subsurface_.get(), sibling);
}

void SubPicture::Show() {
    if (shown_) return;
    shown_ = true;
    wl_subsurface_set_position(subsurface_.get(), x_, y_);
}

void SubPicture::Hide() {
    if (!shown_) return;
    shown_ = false;
    wl_subsurface_set_position(subsurface_.get(), kAway, kAway);
}

}  // namespace velk::wayland
