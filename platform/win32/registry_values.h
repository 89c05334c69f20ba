// The keys of the program's settings and reading one value of an open key,
// for the settings store and the policies alike.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velk::win32 {

// The path of an application's section below `base` ("Software",
// "Software\\Policies"): base\app\section.
std::string KeyPath(std::string_view base, std::string_view app, std::string_view section);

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
