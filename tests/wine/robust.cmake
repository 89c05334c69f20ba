# Robustness tests of the real Velk.scr: stored settings of every shape,
# faults around the preview and the single-instance guard, many runs in a
# row, a long slideshow, and what the program leaves behind on the machine.
# Included from this folder's CMakeLists.txt. Every test name starts with
# "Robust": ctest -R Robust runs them all.
if(TARGET Velk)
    # The stand-in that the planted-library test puts beside a copy of
    # Velk.scr under system libraries' names.
    add_library(planted_marker SHARED planted_marker.cpp)
    set_target_properties(planted_marker PROPERTIES PREFIX "")
    target_link_options(planted_marker PRIVATE -static -static-libgcc)
    # Loads the marker in a process of its build's architecture: the
    # positive control of the planted-library test.
    add_executable(planted_loader WIN32 planted_loader.cpp)

    # With room for the hundred runs in a row and the long slideshow on a
    # busy machine: the hundred starts of the emulated i686 build take about
    # five minutes there. A bound on a hang, not a measure of the program.
    # velk_core gives the designs whose windows the backend facts check.
    velk_add_wine_test(robust_wine_tests
        SOURCES
            robust_support.cpp
            robust_stored_settings_test.cpp
            robust_faults_test.cpp
            robust_soak_test.cpp
            robust_security_test.cpp
            robust_planted_library_test.cpp
            backend_facts_test.cpp
        LIBRARIES velk_core psapi velk_cover_support
        TIMEOUT 900)
    add_dependencies(robust_wine_tests planted_marker planted_loader)
endif()
