// The settings an organisation's administrators set for the program through
// the system's policies: read-only values by scope, application, section and
// key, beside the user's own settings store. What a value means is the
// program's business; the store only tells what is there and of which type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velk::forms {

// Where a policy was set: for the whole computer, or for the user.
enum class PolicyScope { Computer, User };

struct PolicyValue {
    enum class Kind {
        None,    // no such policy value
        Number,  // a 32-bit number
        Text,    // a text
        Other,   // a value of another type, or one that cannot be read
    };
    Kind kind = Kind::None;
    uint32_t number = 0;  // Kind::Number
    std::string text;     // Kind::Text
};

class PolicyStore {
public:
    virtual ~PolicyStore() = default;

    // The policy value set for the key in the scope, as it is stored.
    virtual PolicyValue GetPolicy(PolicyScope scope, std::string_view app,
                                  std::string_view section, std::string_view key) = 0;
};

// A platform without the system's policies: none is ever set.
class NoPolicies final : public PolicyStore {
public:
    PolicyValue GetPolicy(PolicyScope, std::string_view, std::string_view,
                          std::string_view) override {
        return {};
    }
};

}  // namespace velk::forms
