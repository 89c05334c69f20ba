# The settings under the system's policies, against the real Velk.scr: the
# saver, the preview and the dialog with policy values written by reg.exe
# in HKLM and HKCU. Included from this folder's CMakeLists.txt, after
# cover_preview.cmake (its picture support).
if(TARGET Velk)
    velk_add_wine_test(policy_wine_tests PREFIX policy.
        SOURCES
            policy_cover_test.cpp
            policy_dialog_test.cpp
            config_dialog.cpp
        LIBRARIES velk_cover_support comctl32)
endif()
