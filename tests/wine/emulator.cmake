# The emulator script's account of a program that writes nothing: Wine ends
# a program silently when the prefix's wine server it meets is going away,
# so the script names that server before the start and after the end. One
# case leaves the server alone; in the other the program ends the server
# itself (wineserver -k, the way a program is ended with status 1 and no
# output), and the script then restarts it as after any failure; such a
# program never ran, so the script starts it once more, which ends the same
# way. cmd.exe is named by its full path, as every test program is: a bare
# name goes through Wine's start.exe and the shell's ShellExecuteEx, which
# now and then fails by itself ("ShellExecuteEx failed: Internal error"),
# and then the program is not silent. Included from
# tests/wine/CMakeLists.txt.
if(NOT VELK_RUN_WINE_TESTS)
    return()
endif()

set(windows_cmd "C:\\windows\\system32\\cmd.exe")
add_test(NAME emulator.silent_program
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} ${windows_cmd} /c "exit 3")
add_test(NAME emulator.server_ended
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} ${windows_cmd} /c
            "start /unix /usr/bin/wineserver -k & ping -n 5 127.0.0.1 >nul")
set_tests_properties(emulator.silent_program emulator.server_ended PROPERTIES
    LABELS wine RESOURCE_LOCK wine_prefix TIMEOUT 60)
set_tests_properties(emulator.silent_program PROPERTIES PASS_REGULAR_EXPRESSION
    "wine server ran throughout \\(pid [0-9]+ \\(accepting\\), socket [0-9]+\\)")
set_tests_properties(emulator.server_ended PROPERTIES PASS_REGULAR_EXPRESSION
    "wine server changed while the program ran \\(before: pid [0-9]+ \\(accepting\\), socket [0-9]+; after: ")
