#pragma once

#include "platform/design.h"

namespace velk {

// The settings dialog's design, in twips.
extern const forms::FormDesign kFrmConfigDesign;

}  // namespace velk
