// A picture shown on a cover surface as a sub-surface of its own, with its
// own buffer: showing, hiding and moving it copies no pixel in the client,
// the compositor only recomposes. It takes no input, so that the pointer
// and the buttons over it reach the cover surface beneath.
//
// The buffer is attached once, when it is made, and a hidden sub-surface
// is moved far outside every output. Attaching a wl_shm buffer again at
// every showing would have the compositor take it in again (wlroots' pixman
// renderer reads it in place, a GPU renderer uploads it) and release the
// one before, a wake-up of the program at every tick for nothing; stacked
// beneath the cover instead, every hidden picture would still be drawn
// wherever the compositor repaints.
#pragma once

#include <cstdint>

#include "platform/wayland/picture_buffer.h"
#include "platform/wayland/wayland_owner.h"

namespace velk::wayland {

class SubPicture {
public:
    // Hidden, with its buffer attached, stacked at the top of `parent`'s
    // sub-surfaces; the buffer must outlive it.
    SubPicture(wl_compositor* compositor, wl_subcompositor* subcompositor, wl_surface* parent,
               const PictureBuffer& buffer);

    // A sub-surface's place and stacking are part of its parent's state:
    // these apply with the parent's next commit, all at once, and the
    // compositor redraws where a sub-surface was and where it is.
    //
    // The top-left corner at `x, y` of the parent, in logical pixels, when
    // it shows; nothing is sent for the place it has.
    void Place(int32_t x, int32_t y);
    // Stacks it just above `sibling` (the parent or another sub-surface of
    // it).
    void PlaceAbove(wl_surface* sibling);
    void Show();
    void Hide();
    bool Shown() const { return shown_; }
    wl_surface* Surface() const { return surface_.get(); }

private:
    Owned<wl_surface> surface_;
    Owned<wl_subsurface> subsurface_;
    int32_t x_ = INT32_MIN, y_ = INT32_MIN;  // no place yet
    bool shown_ = false;
};

}  // namespace velk::wayland
