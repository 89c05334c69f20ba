# The executable's own resources, read by Windows' loader and version API.
if(TARGET Velk)
    velk_add_wine_test(resources_wine_tests SOURCES resources_test.cpp LIBRARIES version)
endif()
