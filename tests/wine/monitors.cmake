# The saver on an X server with several monitors. Each layout runs the one
# test program in an environment of its own (tools/with-monitors.sh: a
# private Xorg on the dummy driver, a fresh prefix), since the layout may
# change only while no Wine program runs.
# Included from this folder's CMakeLists.txt, after cover_preview.cmake.
if(NOT TARGET velk_cover_support)
    return()
endif()

add_executable(monitor_wine_tests monitors_test.cpp x_screen.cpp)
target_link_libraries(monitor_wine_tests PRIVATE velk_cover_support GTest::gtest_main)
add_dependencies(monitor_wine_tests Velk)

if(VELK_RUN_WINE_TESTS)
    foreach(layout a b c d)
        add_test(NAME monitors.${layout}
            COMMAND ${PROJECT_SOURCE_DIR}/tools/with-monitors.sh ${layout}
                    ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:monitor_wine_tests>)
        # One program for all cases of a layout: more time than one case.
        set_tests_properties(monitors.${layout} PROPERTIES
            LABELS wine RESOURCE_LOCK wine_prefix TIMEOUT 400
            ENVIRONMENT VELK_WINE_TIMEOUT=360)
    endforeach()
endif()
