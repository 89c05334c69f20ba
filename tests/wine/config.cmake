# The settings dialog's Windows tests: they run "Velk.scr /c" and work the
# dialog with real pointer clicks and key presses on the test display.
# Included from tests/wine/CMakeLists.txt, whose support library and
# settings they use.
if(TARGET Velk)
    add_executable(config_wine_tests
        config_dialog.cpp
        config_load_test.cpp
        config_save_test.cpp
        config_color_test.cpp
        config_updown_test.cpp
        config_keyboard_test.cpp
        config_dpi_test.cpp
    )
    # velk_core gives the About text that the program shows.
    target_link_libraries(config_wine_tests PRIVATE
        velk_wine_support velk_core GTest::gtest_main comctl32)
    target_compile_definitions(config_wine_tests PRIVATE
        VELK_SCREENSHOT_DIR="${CMAKE_CURRENT_BINARY_DIR}/screenshots")
    add_dependencies(config_wine_tests Velk)
    if(VELK_RUN_WINE_TESTS)
        # The prefix "config." lets `ctest -R config` pick these out.
        gtest_discover_tests(config_wine_tests
            TEST_PREFIX config.
            DISCOVERY_MODE PRE_TEST
            DISCOVERY_TIMEOUT 60
            # One label only: gtest_discover_tests flattens a list value
            # into the property list, which would drop the lock and timeout.
            PROPERTIES LABELS wine RESOURCE_LOCK wine_prefix TIMEOUT 120)
    endif()
endif()
