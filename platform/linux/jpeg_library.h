// libjpeg is opened when the first picture is decoded, not when the program
// starts: the first frame, the background alone, does not wait for it.
// The decoder calls libjpeg by its usual names, which jpeg_library.cpp
// defines as forwarders to the opened library.
#pragma once

#include <string>

namespace velk::linux_common {

// Opens libjpeg and finds every function the decoder calls, once per
// process; later calls answer as the first did. False, with what is
// missing in `error`, when the library or one of the functions cannot be
// found. No jpeg_ call may come before it has succeeded.
bool OpenLibJpeg(std::string& error);

}  // namespace velk::linux_common
