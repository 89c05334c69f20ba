#include "platform/wayland/sub_picture.h"

#include <climits>

namespace velk::wayland {

SubPicture::SubPicture(wl_compositor* compositor, wl_subcompositor* subcompositor,
                       wl_surface* parent, const PictureBuffer& buffer)
    : buffer_(buffer), surface_(wl_compositor_create_surface(compositor)) {
    subsurface_.reset(wl_subcompositor_get_subsurface(subcompositor, surface_.get(), parent));
    // Its own commits show and hide it without waiting for the parent's.
    wl_subsurface_set_desync(subsurface_.get());
    const Owned<wl_region> noInput(wl_compositor_create_region(compositor));
    wl_surface_set_input_region(surface_.get(), noInput.get());
    wl_surface_set_buffer_scale(surface_.get(), buffer_.Scale());
    wl_surface_commit(surface_.get());
}

void SubPicture::Place(int32_t x, int32_t y) {
    wl_subsurface_set_position(subsurface_.get(), x, y);
}

void SubPicture::PlaceAbove(wl_surface* sibling) {
    wl_subsurface_place_above(subsurface_.get(), sibling);
}

void SubPicture::Show(bool shown) {
    wl_surface_attach(surface_.get(), shown ? buffer_.Get() : nullptr, 0, 0);
    if (shown) wl_surface_damage(surface_.get(), 0, 0, INT32_MAX, INT32_MAX);
    wl_surface_commit(surface_.get());
    shown_ = shown;
}

}  // namespace velk::wayland
