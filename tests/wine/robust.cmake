# Robustness tests of the real Velk.scr: stored settings of every shape,
# faults around the preview and the single-instance guard, many runs in a
# row, a long slideshow, and what the program leaves behind on the machine.
# Included from this folder's CMakeLists.txt. Every test name starts with
# "Robust": ctest -R Robust runs them all.
if(TARGET Velk)
    # The host of a preview pane, in a process of its own so that a test can
    # kill it.
    add_executable(robust_preview_host WIN32 robust_preview_host.cpp)
    target_include_directories(robust_preview_host PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_options(robust_preview_host PRIVATE -mwindows)

    # The stand-in that the planted-library test puts beside a copy of
    # Velk.scr under system libraries' names.
    add_library(planted_marker SHARED planted_marker.cpp)
    set_target_properties(planted_marker PROPERTIES PREFIX "")
    target_link_options(planted_marker PRIVATE -static -static-libgcc)

    add_executable(robust_wine_tests
        robust_support.cpp
        robust_stored_settings_test.cpp
        robust_faults_test.cpp
        robust_soak_test.cpp
        robust_security_test.cpp
        robust_planted_library_test.cpp
        backend_facts_test.cpp
    )
    # velk_core gives the designs whose windows the backend facts check.
    target_link_libraries(robust_wine_tests PRIVATE
        velk_wine_support velk_core psapi GTest::gtest_main)
    target_compile_definitions(robust_wine_tests PRIVATE
        VELK_PREVIEW_HOST_UNIX_PATH="$<TARGET_FILE:robust_preview_host>"
        VELK_PLANTED_MARKER_UNIX_PATH="$<TARGET_FILE:planted_marker>")
    add_dependencies(robust_wine_tests Velk robust_preview_host planted_marker)
    if(VELK_RUN_WINE_TESTS)
        # As the other Wine tests, but with room for the hundred runs in a
        # row and the long slideshow on a busy machine (the emulator script
        # bounds each program by VELK_WINE_TIMEOUT, below the CTest limit).
        # One label only: gtest_discover_tests flattens a list value into
        # the property list, which would drop the lock and the timeout.
        gtest_discover_tests(robust_wine_tests
            DISCOVERY_MODE PRE_TEST
            DISCOVERY_TIMEOUT 60
            PROPERTIES LABELS wine RESOURCE_LOCK wine_prefix TIMEOUT 300
                       ENVIRONMENT VELK_WINE_TIMEOUT=280)
    endif()
endif()
