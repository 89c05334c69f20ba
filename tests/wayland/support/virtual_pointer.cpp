/*
 * Drives a pointer in the compositor over a Wayland connection of its own. The constructor
 * connects, finds the virtual pointer manager among the registry's globals and makes the pointer.
 * Each input method then queues its events and ends with Send, which closes them as a frame and
 * waits for the compositor to process them. MoveTo depends on the layout size held here, which
 * changes only through SetLayoutSize.
 */
#include "support/virtual_pointer.h"

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace velk::wayland_test {

VirtualPointer::VirtualPointer(const std::string& socketPath, int layoutWidth, int layoutHeight)
    : display_(wl_display_connect(socketPath.c_str())), width_(layoutWidth), height_(layoutHeight) {
    if (!display_) throw std::runtime_error("virtual pointer: no compositor at " + socketPath);
    // Static because libwayland keeps the listener's address, not a copy, and the registry
    // outlives this call.
    static const wl_registry_listener listener = {
        .global =
            [](void* data, wl_registry* registry, uint32_t name, const char* interface,
               uint32_t version) {
                if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) != 0)
                    return;
                static_cast<VirtualPointer*>(data)->manager_ =
                    wayland::Bind<zwlr_virtual_pointer_manager_v1>(
                        registry, name, zwlr_virtual_pointer_manager_v1_interface, version, 1);
            },
        .global_remove = [](void*, wl_registry*, uint32_t) {},
    };
    registry_.reset(wl_display_get_registry(display_.get()));
    wl_registry_add_listener(registry_.get(), &listener, this);
    // The globals arrive as events that are dispatched in here, so the listener must be added
    // before and manager_ can be tested only after.
    wl_display_roundtrip(display_.get());
    if (!manager_)
        throw std::runtime_error(
            "virtual pointer: the compositor offers no zwlr_virtual_pointer_manager_v1");
    // On the compositor's default seat.
    pointer_.reset(zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager_.get(), nullptr));
    wl_display_roundtrip(display_.get());
}

void VirtualPointer::MoveTo(int x, int y) {
    // The position is a fraction of the extent: whole pixels over the
    // layout's size in pixels land on whole pixels.
    zwlr_virtual_pointer_v1_motion_absolute(pointer_.get(), Now(), static_cast<uint32_t>(x),
                                            static_cast<uint32_t>(y), static_cast<uint32_t>(width_),
                                            static_cast<uint32_t>(height_));
    Send();
}

void VirtualPointer::MoveBy(double dx, double dy) {
    zwlr_virtual_pointer_v1_motion(pointer_.get(), Now(), wl_fixed_from_double(dx),
                                   wl_fixed_from_double(dy));
    Send();
}

void VirtualPointer::Click(uint32_t button) {
    zwlr_virtual_pointer_v1_button(pointer_.get(), Now(), button, WL_POINTER_BUTTON_STATE_PRESSED);
    // Press and release go in separate frames, this one and the one from Send, so that they count
    // as two events in turn.
    zwlr_virtual_pointer_v1_frame(pointer_.get());
    zwlr_virtual_pointer_v1_button(pointer_.get(), Now(), button, WL_POINTER_BUTTON_STATE_RELEASED);
    Send();
}

void VirtualPointer::Scroll() {
    zwlr_virtual_pointer_v1_axis_source(pointer_.get(), WL_POINTER_AXIS_SOURCE_WHEEL);
    // One notch of the wheel downwards: an axis value of 15 and one discrete step.
    zwlr_virtual_pointer_v1_axis_discrete(pointer_.get(), Now(), WL_POINTER_AXIS_VERTICAL_SCROLL,
                                          wl_fixed_from_int(15), 1);
    Send();
}

void VirtualPointer::SetLayoutSize(int width, int height) {
    // Needed when the layout grows: x = 640 sent over a width of 1280 means half way across, which
    // on a layout 2080 wide is 1040.
    width_ = width;
    height_ = height;
}

void VirtualPointer::Send() {
    zwlr_virtual_pointer_v1_frame(pointer_.get());
    // The round trip also sends what is queued, so input has reached the compositor when the
    // caller goes on.
    if (wl_display_roundtrip(display_.get()) < 0)
        throw std::runtime_error("virtual pointer: the compositor went away");
}

uint32_t VirtualPointer::Now() const {
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so the time wraps to 0 about every 49.7 days.
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace velk::wayland_test
