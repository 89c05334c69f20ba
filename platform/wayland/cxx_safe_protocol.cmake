# Copies the protocol file INPUT to OUTPUT with every argument named like a
# C++ keyword renamed to that name with a trailing underscore, so that the
# header wayland-scanner makes of it compiles as C++ too.
file(READ "${INPUT}" text)
foreach(keyword IN ITEMS namespace class template typename new delete operator
                         private public protected this virtual friend)
    string(REGEX REPLACE "(<arg[^>]*name=\")${keyword}\"" "\\1${keyword}_\"" text "${text}")
endforeach()
file(WRITE "${OUTPUT}" "${text}")
