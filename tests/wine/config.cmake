# The settings dialog's Windows tests: they run "Velk.scr /c" and work the
# dialog with real pointer clicks and key presses on the test display.
# Included from tests/wine/CMakeLists.txt.
if(TARGET Velk)
    # velk_core gives the About text that the program shows.
    velk_add_wine_test(config_wine_tests PREFIX config.
        SOURCES
            config_dialog.cpp
            config_load_test.cpp
            config_save_test.cpp
            config_color_test.cpp
            config_updown_test.cpp
            config_keyboard_test.cpp
            config_dpi_test.cpp
            config_tooltip_test.cpp
        LIBRARIES velk_core comctl32)
endif()
