#include <windows.h>

#include "platform/win32/registry_settings.h"

#include <vector>

#include "platform/errors.h"
#include "platform/win32/handles.h"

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
    const std::string name(key);

    // A value too long for the buffer reports its size; it may still grow
    // before the next read, so read until it fits.
    std::vector<BYTE> data(64);
    DWORD type = REG_NONE;
    DWORD size = 0;
    LSTATUS status;
    for (;;) {
        size = static_cast<DWORD>(data.size());
        status = ::RegQueryValueExA(regKey.get(), name.c_str(), nullptr, &type, data.data(), &size);
        if (status != ERROR_MORE_DATA) break;
        data.resize(size > data.size() ? size : data.size() * 2);
    }
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return std::string(defaultText);
    }
    // The text ends at its terminating zero, which the stored data may or
    // may not include.
    const auto* text = reinterpret_cast<const char*>(data.data());
    size_t length = 0;
    while (length < size && text[length] != '\0') ++length;
    return std::string(text, length);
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
