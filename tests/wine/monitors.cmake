# The saver on an X server with several monitors. Each layout runs the one
# test program in an environment of its own (tools/with-monitors.sh: a
# private Xorg on the dummy driver, a fresh prefix), since the layout may
# change only while no Wine program runs.
# Included from this folder's CMakeLists.txt, after cover_preview.cmake.
if(NOT TARGET velk_cover_support)
    return()
endif()

# One program for all cases of a layout: more time than one case.
velk_add_wine_test(monitor_wine_tests
    SOURCES monitors_test.cpp x_screen.cpp
    LIBRARIES velk_cover_support
    PREFIX monitors.
    MONITOR_LAYOUTS a b c d
    TIMEOUT 400)
