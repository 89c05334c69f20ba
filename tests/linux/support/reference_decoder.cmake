# The tests' own JPEG decoder (stb_image from Debian's libstb-dev, not the
# program's libjpeg-turbo), as the library velk_reference_decoder: included
# by the native tests and by the Linux tests, which compare the program's
# pictures with it.
if(NOT TARGET velk_reference_decoder)
    find_path(STB_INCLUDE_DIR stb/stb_image.h)
    find_library(STB_LIBRARY stb)
    if(NOT STB_INCLUDE_DIR OR NOT STB_LIBRARY)
        message(FATAL_ERROR "the tests' reference decoder needs stb_image (libstb-dev, tools/setup.sh)")
    endif()
    add_library(velk_reference_decoder STATIC
        ${CMAKE_CURRENT_LIST_DIR}/reference_decoder.cpp)
    target_include_directories(velk_reference_decoder
        PUBLIC ${CMAKE_CURRENT_LIST_DIR}/.. PRIVATE ${STB_INCLUDE_DIR})
    target_link_libraries(velk_reference_decoder PUBLIC velk_linux PRIVATE ${STB_LIBRARY})
endif()
