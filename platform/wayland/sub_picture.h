// A picture shown on a cover surface as a sub-surface of its own, with its
// own buffer: showing, hiding and moving it copies no pixel in the client,
// the compositor only recomposes. It takes no input, so that the pointer
// and the buttons over it reach the cover surface beneath.
#pragma once

#include <cstdint>

#include "platform/wayland/picture_buffer.h"
#include "platform/wayland/wayland_owner.h"

namespace velk::wayland {

class SubPicture {
public:
    // Hidden, at 0, 0 of `parent`; the buffer must outlive it.
    SubPicture(wl_compositor* compositor, wl_subcompositor* subcompositor, wl_surface* parent,
               const PictureBuffer& buffer);

    // The top-left corner at `x, y` of the parent, in logical pixels. A
    // sub-surface's position is part of its parent's state: it applies
    // with the parent's next commit.
    void Place(int32_t x, int32_t y);
    // Stacks it just above `sibling` (the parent or another sub-surface of
    // it); applies with the parent's next commit, as a position does.
    void PlaceAbove(wl_surface* sibling);
    wl_surface* Surface() const { return surface_.get(); }
    // Shows or hides it at once.
    void Show(bool shown);
    bool Shown() const { return shown_; }

private:
    const PictureBuffer& buffer_;
    Owned<wl_surface> surface_;
    Owned<wl_subsurface> subsurface_;
    bool shown_ = false;
};

}  // namespace velk::wayland
