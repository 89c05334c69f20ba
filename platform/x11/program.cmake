# The Linux program, built by the `linux` preset: the portable program on
# the X11 backend, one executable with the pictures inside.
find_package(X11 REQUIRED)
if(NOT X11_Xext_FOUND OR NOT X11_Xinerama_FOUND)
    message(FATAL_ERROR "velk needs the Xext and Xinerama development files (tools/setup.sh)")
endif()

add_executable(velk
    main_x11.cpp
    x11_display.cpp
    x11_event_loop.cpp
    x11_window.cpp
    x11_window_manager.cpp
    x11_monitors.cpp
    x11_process.cpp
    x_errors.cpp
    monitor_cover.cpp
    window_surface.cpp
    server_image.cpp
    picture_cache.cpp
    command_line_settings.cpp
    platform_services.cpp
)
target_link_libraries(velk PRIVATE velk_x11_pure X11::X11 X11::Xext X11::Xinerama)
