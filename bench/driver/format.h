// printf into a std::string, for table cells and messages.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

namespace bench {

inline std::string Printf(const char* format, ...) {
    char buffer[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
    return buffer;
}

}  // namespace bench
