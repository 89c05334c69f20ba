// The one owner of a file descriptor: closed when the owner goes.
#pragma once

#include <unistd.h>

#include "platform/unique_handle.h"

namespace velk::wayland {

// A file descriptor on the one owner template (platform/unique_handle.h).
using UniqueFd = UniqueHandle<int, CloseWith<::close>, -1>;

}  // namespace velk::wayland
