// A pointer of the test's own on a wlroots compositor (wlr-virtual-pointer):
// exact absolute and relative moves, buttons and scrolls, with no
// acceleration. While it exists the seat has a pointer, so a client gets
// wl_pointer events; each call returns once the compositor has handled it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wayland/wayland_owner.h"

namespace velk::wayland_test {

class VirtualPointer {
public:
    // Connects to the compositor at `socketPath`; `layoutWidth` and
    // `layoutHeight` are the layout's size in logical pixels, over which
    // absolute positions are spread.
    VirtualPointer(const std::string& socketPath, int layoutWidth, int layoutHeight);

    // To (x, y) of the layout, in logical pixels.
    void MoveTo(int x, int y);
    void MoveBy(double dx, double dy);
    // A press and a release; BTN_LEFT by default.
    void Click(uint32_t button = 0x110);
    // One step of the vertical wheel.
    void Scroll();
    // After an output is plugged in, the layout is larger.
    void SetLayoutSize(int width, int height);

private:
    void Send();
    uint32_t Now() const;

    wayland::Owned<wl_display> display_;
    wayland::Owned<wl_registry> registry_;
    wayland::Owned<zwlr_virtual_pointer_manager_v1> manager_;
    wayland::Owned<zwlr_virtual_pointer_v1> pointer_;
    int width_, height_;
};

}  // namespace velk::wayland_test
