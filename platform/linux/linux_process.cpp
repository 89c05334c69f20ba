#include "platform/linux/linux_process.h"

#include <cstdio>
#include <cstdlib>

namespace velk::linux_common {

void LinuxProcess::EndNow(int exitCode) {
    std::fflush(nullptr);
    // The display server frees the program's windows with its connection.
    std::_Exit(exitCode);
}

}  // namespace velk::linux_common
