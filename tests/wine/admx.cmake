# The administrative templates against the real Velk.scr. On Linux,
# policy_templates.py checks velk.admx and its texts and writes the cases:
# each policy's registry writes as the Group Policy client makes them, and
# what the saver must show then. The Windows test program applies them and
# runs the saver. Included from tests/wine/CMakeLists.txt.
if(NOT TARGET Velk)
    return()
endif()

set(velk_policy_cases ${CMAKE_CURRENT_BINARY_DIR}/policy_cases.txt)
if(VELK_RUN_WINE_TESTS)
    # Labelled "wine" so that each architecture's suite reads the templates
    # before it runs the cases.
    add_test(NAME admx.read
        COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/policy_templates.py
                ${PROJECT_SOURCE_DIR}/installer/policy/velk.admx
                ${PROJECT_SOURCE_DIR}/installer/policy/en-US/velk.adml
                ${velk_policy_cases})
    set_tests_properties(admx.read PROPERTIES
        LABELS wine TIMEOUT 60 FIXTURES_SETUP velk_policy_cases)
endif()
# Each configuration's cases are one test: about 40 s, more for the
# emulated i686 file.
velk_add_wine_test(policy_template_tests PREFIX admx.
    SOURCES policy_templates_test.cpp
    LIBRARIES velk_cover_support
    DEFINITIONS VELK_POLICY_CASES="${velk_policy_cases}"
    FIXTURES_REQUIRED velk_policy_cases
    TIMEOUT 400)
