// Which of its three jobs the program does in this run. Main chooses it from
// the command line; the cover window reads it, since only the saver ends on
// input.
#pragma once

#include <cstdint>

namespace velk {

enum RunModes : int16_t { Configure = 1, Saver = 2, Preview = 3 };

}  // namespace velk
