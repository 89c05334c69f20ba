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
    VELK_PICTURES_DIR="${PROJECT_SOURCE_DIR}/resources/pictures")

velk_add_wine_test(cover_wine_tests PREFIX cover.
    SOURCES cover_slideshow_test.cpp cover_dismissal_test.cpp
    LIBRARIES velk_cover_support)
velk_add_wine_test(preview_wine_tests PREFIX preview.
    SOURCES preview_embedding_test.cpp preview_end_test.cpp
    LIBRARIES velk_cover_support)
