# Robustness tests of the real Velk.scr: stored settings of every shape,
# faults around the preview and the single-instance guard, many runs in a
# row, a long slideshow, and what the program leaves behind on the machine.
# Included from this folder's CMakeLists.txt. Every test name starts with
# "Robust": ctest -R Robust runs them all.
if(TARGET Velk)
    # With room for the hundred runs in a row and the long slideshow on a
    # busy machine: the hundred starts of the emulated i686 build take four
    # to six minutes there, against one for the x86_64 one. A bound on a
    # hang, not a measure of the program.
    velk_add_wine_test(robust_wine_tests
        SOURCES
            robust_support.cpp
            robust_stored_settings_test.cpp
            robust_faults_test.cpp
            robust_soak_test.cpp
            robust_security_test.cpp
        LIBRARIES psapi
        TIMEOUT 900)
endif()
