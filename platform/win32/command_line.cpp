#include "platform/win32/command_line.h"

namespace velk::win32 {

std::string_view ArgumentsAfterProgramName(std::string_view commandLine) {
    if (commandLine.empty()) return {};
    if (commandLine.front() == '"') {
        const size_t closing = commandLine.find('"', 1);
        if (closing == std::string_view::npos) return {};
        return commandLine.substr(closing + 1);
    }
    const size_t end = commandLine.find_first_of(" \t");
    if (end == std::string_view::npos) return {};
    return commandLine.substr(end);
}

}  // namespace velk::win32
