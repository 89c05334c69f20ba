// What a policy value sets, in the forms the administrative templates write:
// the duration and the order as numbers, the colour as the text an
// administrator types. A value of another type or form sets nothing, so
// that the next source of the setting applies.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/color.h"
#include "platform/policy_store.h"

namespace velk {

// ImageDuration: a number of seconds from 1 to 32767.
std::optional<int16_t> DurationFromPolicy(const forms::PolicyValue& value);

// BgColor: the text "#RRGGBB", either case, blanks around it allowed.
std::optional<Color> ColorFromPolicy(const forms::PolicyValue& value);

// RandomOrder: the number 1 for the random order, 0 for the fixed one.
std::optional<int16_t> OrderFromPolicy(const forms::PolicyValue& value);

}  // namespace velk
