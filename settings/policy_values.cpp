#include "settings/policy_values.h"

#include "platform/text.h"

namespace velk {

using Kind = forms::PolicyValue::Kind;

// The range the templates offer; 0, which the slideshow would run as one
// second, is no duration an administrator chooses.
std::optional<int16_t> DurationFromPolicy(const forms::PolicyValue& value) {
    if (value.kind != Kind::Number || value.number < 1 || value.number > 32767) {
        return std::nullopt;
    }
    return static_cast<int16_t>(value.number);
}

std::optional<Color> ColorFromPolicy(const forms::PolicyValue& value) {
    if (value.kind != Kind::Text) return std::nullopt;
    return ParseHexColor(TrimBlanks(value.text));
}

std::optional<int16_t> OrderFromPolicy(const forms::PolicyValue& value) {
    if (value.kind != Kind::Number || value.number > 1) return std::nullopt;
    return static_cast<int16_t>(value.number);
}

}  // namespace velk
