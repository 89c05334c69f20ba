# The committed pictures and icon, checked byte by byte against the cover
# window's design. A test program of its own: it reads files from the source
# tree and needs only the portable design tables, not the test backend.
add_executable(velk_pictures_tests ${CMAKE_CURRENT_LIST_DIR}/pictures_test.cpp)
target_compile_definitions(velk_pictures_tests PRIVATE
    VELK_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources")
target_link_libraries(velk_pictures_tests PRIVATE velk_core GTest::gtest GTest::gtest_main)
gtest_discover_tests(velk_pictures_tests DISCOVERY_TIMEOUT 30)
