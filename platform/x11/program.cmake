# The Linux program, built by the `linux` preset: the portable program on
# the X11 backend and on the Wayland one (platform/wayland's
# velk_wayland_backend), one executable with the pictures inside. Its `main`
# and the choice of display system are the Linux library's.
find_package(X11 REQUIRED)
if(NOT X11_Xinerama_FOUND)
    message(FATAL_ERROR "velk needs the Xinerama development files (tools/setup.sh)")
endif()

add_executable(velk
    ${PROJECT_SOURCE_DIR}/platform/linux/main_linux.cpp
    x11_program.cpp
    x11_display.cpp
    x11_event_loop.cpp
    x11_window.cpp
    x11_window_manager.cpp
    x11_monitors.cpp
    x11_process.cpp
    x_errors.cpp
    monitor_cover.cpp
    window_surface.cpp
    server_pixmap.cpp
    xlib_library.cpp
)
# Xlib and Xinerama are opened when velk runs on X11 (xlib_library.h), so
# the program takes only their headers; the package still depends on them,
# through velk_opened_libraries below.
target_include_directories(velk PRIVATE ${X11_INCLUDE_DIR} ${X11_Xinerama_INCLUDE_PATH})
target_link_libraries(velk PRIVATE velk_x11_pure velk_wayland_backend ${CMAKE_DL_LIBS})
# What --version prints: the one version, from project().
target_compile_definitions(velk PRIVATE VELK_VERSION="${PROJECT_VERSION}")

# Hardening that Debian's packages carry: read-only relocations bound at
# start, fortified calls, a position-independent executable. And the C++
# runtime first among the libraries: most of the symbols the dynamic loader
# looks up at start are the runtime's own, and each look-up walks the
# libraries in that order. The benchmark's baselines are built the same way.
function(velk_linux_program_flags target)
    target_compile_definitions(${target} PRIVATE _FORTIFY_SOURCE=2)
    target_compile_options(${target} PRIVATE -fstack-protector-strong)
    target_link_options(${target} PRIVATE -Wl,-z,relro -Wl,-z,now -pie
                        -Wl,--push-state,--no-as-needed,-lstdc++,--pop-state)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()
velk_linux_program_flags(velk)

# Not installed: a program that links the libraries velk opens only when a
# run needs them, so that dpkg-shlibdeps finds the package's dependencies on
# them as it finds those of the libraries velk links.
find_package(PkgConfig REQUIRED)
find_package(JPEG REQUIRED)
pkg_check_modules(XKBCOMMON_LIBRARY REQUIRED IMPORTED_TARGET xkbcommon)
add_executable(velk_opened_libraries ${CMAKE_CURRENT_SOURCE_DIR}/package/opened_libraries.cpp)
target_link_libraries(velk_opened_libraries PRIVATE X11::X11 X11::Xinerama
                      PkgConfig::XKBCOMMON_LIBRARY JPEG::JPEG)

# The Debian package, made with every build of the program.
set(VELK_DEB "${CMAKE_BINARY_DIR}/velk-xscreensaver_${PROJECT_VERSION}_amd64.deb")
add_custom_command(
    OUTPUT "${VELK_DEB}"
    COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/package/make-deb.sh" "$<TARGET_FILE:velk>"
            "$<TARGET_FILE:velk_opened_libraries>"
            "${PROJECT_VERSION}" "${CMAKE_BINARY_DIR}" "${CMAKE_CURRENT_BINARY_DIR}/deb"
    DEPENDS velk velk_opened_libraries
        "${CMAKE_CURRENT_SOURCE_DIR}/package/make-deb.sh"
        "${CMAKE_CURRENT_SOURCE_DIR}/package/control"
        "${CMAKE_CURRENT_SOURCE_DIR}/package/changelog"
        "${CMAKE_CURRENT_SOURCE_DIR}/package/copyright"
        "${CMAKE_CURRENT_SOURCE_DIR}/package/velk.6"
        "${CMAKE_CURRENT_SOURCE_DIR}/velk.xml"
    COMMENT "Packaging velk-xscreensaver"
    VERBATIM)
add_custom_target(velk_deb ALL DEPENDS "${VELK_DEB}")

add_subdirectory(${PROJECT_SOURCE_DIR}/tests/linux ${CMAKE_BINARY_DIR}/tests/linux)
add_subdirectory(${PROJECT_SOURCE_DIR}/bench/linux ${CMAKE_BINARY_DIR}/bench/linux)
