// The arguments part of a process's command line.
#pragma once

#include <string_view>

namespace velk::win32 {

// What follows the program's own name in a command line as Windows passes
// it: the name is either quoted (up to the closing quote) or runs to the
// first space or tab. The rest is returned as it is, separators included,
// so that a tab in front of a switch survives.
std::string_view ArgumentsAfterProgramName(std::string_view commandLine);

}  // namespace velk::win32
