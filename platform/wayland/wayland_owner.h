// One owner for every Wayland object a client holds: `Owned<wl_surface>`
// destroys its surface when it goes, as `Owned<wl_display>` disconnects.
// Objects that have a release request are released where the version they
// were bound at knows it, so the compositor frees its side too.
#pragma once

#include <wayland-client.h>

#include "platform/unique_handle.h"

#include "viewporter-client-protocol.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace velk::wayland {

struct Destroy {
    void operator()(wl_display* display) const { wl_display_disconnect(display); }
    void operator()(wl_registry* registry) const { wl_registry_destroy(registry); }
    void operator()(wl_compositor* compositor) const { wl_compositor_destroy(compositor); }
    void operator()(wl_shm* shm) const { wl_shm_destroy(shm); }
    void operator()(wl_shm_pool* pool) const { wl_shm_pool_destroy(pool); }
    void operator()(wl_buffer* buffer) const { wl_buffer_destroy(buffer); }
    void operator()(wl_surface* surface) const { wl_surface_destroy(surface); }
    void operator()(wl_callback* callback) const { wl_callback_destroy(callback); }
    void operator()(wl_region* region) const { wl_region_destroy(region); }
    void operator()(wl_subcompositor* subcompositor) const {
        wl_subcompositor_destroy(subcompositor);
    }
    void operator()(wl_subsurface* subsurface) const { wl_subsurface_destroy(subsurface); }
    void operator()(wl_output* output) const {
        Release(output, WL_OUTPUT_RELEASE_SINCE_VERSION, wl_output_release, wl_output_destroy);
    }
    void operator()(wl_seat* seat) const {
        Release(seat, WL_SEAT_RELEASE_SINCE_VERSION, wl_seat_release, wl_seat_destroy);
    }
    void operator()(wl_pointer* pointer) const {
        Release(pointer, WL_POINTER_RELEASE_SINCE_VERSION, wl_pointer_release, wl_pointer_destroy);
    }
    void operator()(wl_keyboard* keyboard) const {
        Release(keyboard, WL_KEYBOARD_RELEASE_SINCE_VERSION, wl_keyboard_release,
                wl_keyboard_destroy);
    }
    void operator()(wp_viewporter* viewporter) const { wp_viewporter_destroy(viewporter); }
    void operator()(wp_viewport* viewport) const { wp_viewport_destroy(viewport); }
    void operator()(zxdg_output_manager_v1* manager) const {
        zxdg_output_manager_v1_destroy(manager);
    }
    void operator()(zxdg_output_v1* output) const { zxdg_output_v1_destroy(output); }
    void operator()(xdg_wm_base* base) const { xdg_wm_base_destroy(base); }
    void operator()(xdg_surface* surface) const { xdg_surface_destroy(surface); }
    void operator()(xdg_toplevel* toplevel) const { xdg_toplevel_destroy(toplevel); }
    void operator()(zwlr_layer_shell_v1* shell) const {
        Release<zwlr_layer_shell_v1>(
            shell, ZWLR_LAYER_SHELL_V1_DESTROY_SINCE_VERSION, zwlr_layer_shell_v1_destroy,
            [](zwlr_layer_shell_v1* old) { wl_proxy_destroy(reinterpret_cast<wl_proxy*>(old)); });
    }
    void operator()(zwlr_layer_surface_v1* surface) const {
        zwlr_layer_surface_v1_destroy(surface);
    }
    void operator()(zwlr_virtual_pointer_manager_v1* manager) const {
        zwlr_virtual_pointer_manager_v1_destroy(manager);
    }
    void operator()(zwlr_virtual_pointer_v1* pointer) const {
        zwlr_virtual_pointer_v1_destroy(pointer);
    }

private:
    // The release request where the object's version has it, else only the
    // client's side destroyed.
    template <typename T>
    static void Release(T* object, uint32_t since, void (*release)(T*), void (*destroy)(T*)) {
        const uint32_t version = wl_proxy_get_version(reinterpret_cast<wl_proxy*>(object));
        (version >= since ? release : destroy)(object);
    }
};

// A Wayland object on the one owner template (platform/unique_handle.h).
template <typename T>
using Owned = UniqueHandle<T*, Destroy>;

// Binds the global `name` of the registry at the lower of the offered
// version and the highest one the caller handles.
template <typename T>
Owned<T> Bind(wl_registry* registry, uint32_t name, const wl_interface& interface, uint32_t offered,
              uint32_t highest) {
    return Owned<T>(static_cast<T*>(
        wl_registry_bind(registry, name, &interface, offered < highest ? offered : highest)));
}

}  // namespace velk::wayland
