# The executable's own resources, read by Windows' loader and version API.
if(TARGET Velk)
    velk_add_wine_test(resources_wine_tests resources_test.cpp)
    target_link_libraries(resources_wine_tests PRIVATE version)
endif()
