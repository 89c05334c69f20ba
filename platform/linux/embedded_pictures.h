// The cover window's ten JPEG files, built into the executable: the same
// bytes that the Windows build carries as resources. Nothing is read from
// disk at run time.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace velk::linux_common {

// The file that a design's picture name ("PHOTO1" ... "PHOTO9", "LOGO")
// stands for; empty for a name without one.
std::span<const uint8_t> EmbeddedPicture(std::string_view name);

}  // namespace velk::linux_common
