#pragma once

#include "platform/design.h"

namespace velk {

// The cover window's design: a borderless, maximised surface in pixels
// carrying nine photographs, the logo and two timers.
extern const forms::FormDesign kFrmCoverDesign;

}  // namespace velk
