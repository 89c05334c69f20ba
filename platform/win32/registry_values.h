// Reading one value of an open registry key, for the settings store and the
// policies alike.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace velk::win32 {

// A value as the registry holds it: its type and its bytes.
struct RegistryValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// The value `name` of the key, however long; nothing when there is no such
// value or it cannot be read.
std::optional<RegistryValue> QueryValue(HKEY key, const std::string& name);

// The text of string data: up to its terminating zero, which the stored
// data may or may not include.
std::string TextOf(const RegistryValue& value);

}  // namespace velk::win32
