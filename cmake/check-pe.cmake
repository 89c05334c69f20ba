# Checks a Windows executable from Linux, for CTest:
#   cmake -DOBJDUMP=<objdump> -DFILE=<exe> -DFORMAT=<pei-i386|pei-x86-64> -P check-pe.cmake
# It must be a PE image for FORMAT's machine and import only DLLs that come
# with Windows: the C++, GCC and thread runtimes of MinGW are linked in.
foreach(variable OBJDUMP FILE FORMAT)
    if(NOT ${variable})
        message(FATAL_ERROR "check-pe: ${variable} is not set")
    endif()
endforeach()
if(NOT EXISTS "${FILE}")
    message(FATAL_ERROR "check-pe: ${FILE} does not exist")
endif()

execute_process(COMMAND ${OBJDUMP} -f -p "${FILE}"
    OUTPUT_VARIABLE dump RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "check-pe: ${OBJDUMP} failed on ${FILE}")
endif()

if(NOT dump MATCHES "file format ${FORMAT}")
    string(REGEX MATCH "file format [^\n]*" found "${dump}")
    message(FATAL_ERROR "check-pe: ${FILE}: expected file format ${FORMAT}, found '${found}'")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]*" imports "${dump}")
message(STATUS "${FILE}: ${FORMAT}; imports: ${imports}")
foreach(import IN LISTS imports)
    string(TOLOWER "${import}" import)
    if(import MATCHES "libstdc|libgcc|libwinpthread|mingw")
        message(FATAL_ERROR "check-pe: ${FILE} imports a MinGW runtime: ${import}")
    endif()
endforeach()
