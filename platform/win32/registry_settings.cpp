#include <windows.h>

#include "platform/win32/registry_settings.h"

#include <optional>

#include "platform/errors.h"
#include "platform/win32/handles.h"
#include "platform/win32/registry_values.h"

namespace velk::win32 {
namespace {

std::string KeyPath(std::string_view app, std::string_view section) {
    std::string path = "Software\\";
    path += app;
    path += '\\';
    path += section;
    return path;
}

}  // namespace

std::string ReadSetting(std::string_view app, std::string_view section, std::string_view key,
                        std::string_view defaultText) {
    HKEY opened = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, KeyPath(app, section).c_str(), 0, KEY_QUERY_VALUE,
                        &opened) != ERROR_SUCCESS) {
        return std::string(defaultText);
    }
    const UniqueRegKey regKey(opened);
    const std::optional<RegistryValue> value = QueryValue(regKey.get(), std::string(key));
    if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ)) {
        return std::string(defaultText);
    }
    return TextOf(*value);
}

void WriteSetting(std::string_view app, std::string_view section, std::string_view key,
                  std::string_view value) {
    HKEY created = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, KeyPath(app, section).c_str(), 0, nullptr, 0,
                          KEY_SET_VALUE, nullptr, &created, nullptr) != ERROR_SUCCESS) {
        Raise(ErrorNumber::InvalidProcedureCall);
    }
    const UniqueRegKey regKey(created);
    const std::string name(key);
    const std::string text(value);
    // A value that could not be stored must not pass for saved.
    if (::RegSetValueExA(regKey.get(), name.c_str(), 0, REG_SZ,
                         reinterpret_cast<const BYTE*>(text.c_str()),
                         static_cast<DWORD>(text.size() + 1)) != ERROR_SUCCESS) {
        Raise(ErrorNumber::InvalidProcedureCall);
    }
}

}  // namespace velk::win32
