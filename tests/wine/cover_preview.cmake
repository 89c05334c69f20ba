# The cover window and the preview, seen from outside the real Velk.scr:
# screenshots compared with the built-in pictures, input through xdotool, and
# a stand-in screen-saver host that embeds the preview in its pane.
# Included from this folder's CMakeLists.txt, after velk_wine_support.
if(NOT TARGET Velk)
    return()
endif()

# Pixels, pictures, screenshots and xdotool for both test programs.
add_library(velk_cover_support STATIC cover_support.cpp)
target_link_libraries(velk_cover_support PUBLIC velk_wine_support windowscodecs ole32 uuid)
target_compile_definitions(velk_cover_support PRIVATE
    VELK_PICTURES_DIR="${PROJECT_SOURCE_DIR}/resources/pictures"
    VELK_SCREENSHOT_DIR="${CMAKE_CURRENT_BINARY_DIR}/screenshots")

# The host's part of a preview: a window with a pane, in which it starts
# Velk.scr /p <pane>. A program of its own, so that a test can kill it.
add_executable(preview_host WIN32 preview_host.cpp)
target_include_directories(preview_host PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(preview_host PRIVATE user32 gdi32)

# Like velk_add_wine_test, with a prefix that names the subject in every
# CTest name ("cover.…", "preview.…").
function(velk_add_cover_preview_test name prefix)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE velk_cover_support GTest::gtest_main)
    add_dependencies(${name} Velk preview_host)
    target_compile_definitions(${name} PRIVATE
        VELK_PREVIEW_HOST_UNIX_PATH="$<TARGET_FILE:preview_host>")
    if(VELK_RUN_WINE_TESTS)
        gtest_discover_tests(${name}
            TEST_PREFIX ${prefix}
            DISCOVERY_MODE PRE_TEST
            DISCOVERY_TIMEOUT 60
            PROPERTIES LABELS wine RESOURCE_LOCK wine_prefix TIMEOUT 120)
    endif()
endfunction()

velk_add_cover_preview_test(cover_wine_tests cover.
    cover_slideshow_test.cpp
    cover_dismissal_test.cpp
)
velk_add_cover_preview_test(preview_wine_tests preview.
    preview_embedding_test.cpp
    preview_end_test.cpp
)
