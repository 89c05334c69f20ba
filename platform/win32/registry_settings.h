// The per-user settings store in the registry: one key per application and
// section under HKEY_CURRENT_USER\Software, one text value per setting.
#pragma once

#include <string>
#include <string_view>

namespace velk::win32 {

// The stored text of a REG_SZ or REG_EXPAND_SZ value (not expanded), however
// long; the default text when the value is missing or of another type.
std::string ReadSetting(std::string_view app, std::string_view section, std::string_view key,
                        std::string_view defaultText);

// Stores the text as a REG_SZ value, creating the key when needed.
void WriteSetting(std::string_view app, std::string_view section, std::string_view key,
                  std::string_view value);

}  // namespace velk::win32
