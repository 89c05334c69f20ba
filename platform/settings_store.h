// The per-user settings store: text values by application, section and key.
#pragma once

#include <string>
#include <string_view>

namespace velk::forms {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The stored text, or `defaultText` when nothing is stored under the key.
    virtual std::string GetSetting(std::string_view app, std::string_view section,
                                   std::string_view key, std::string_view defaultText) = 0;
    // Stores the text; a store that refuses raises InvalidProcedureCall.
    virtual void SaveSetting(std::string_view app, std::string_view section,
                             std::string_view key, std::string_view value) = 0;
};

}  // namespace velk::forms
