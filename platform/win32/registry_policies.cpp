#include <windows.h>

#include "platform/win32/registry_policies.h"

#include <cstring>
#include <optional>
#include <string>

#include "platform/win32/handles.h"
#include "platform/win32/registry_values.h"

namespace velk::win32 {
namespace {

std::string KeyPath(std::string_view app, std::string_view section) {
    std::string path = "Software\\Policies\\";
    path += app;
    path += '\\';
    path += section;
    return path;
}

}  // namespace

forms::PolicyValue ReadPolicy(forms::PolicyScope scope, std::string_view app,
                              std::string_view section, std::string_view key) {
    using Kind = forms::PolicyValue::Kind;
    HKEY root = scope == forms::PolicyScope::Computer ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    // The 32-bit program reads the 64-bit view, where the system's policy
    // engine writes on 64-bit Windows. Software\Policies is one key shared
    // by both views there, so this is the key every program reads; the flag
    // keeps it so where a system would redirect it, and a 32-bit Windows
    // ignores it.
    HKEY opened = nullptr;
    if (::RegOpenKeyExA(root, KeyPath(app, section).c_str(), 0, KEY_READ | KEY_WOW64_64KEY,
                        &opened) != ERROR_SUCCESS) {
        return {};
    }
    const UniqueRegKey regKey(opened);
    const std::optional<RegistryValue> value = QueryValue(regKey.get(), std::string(key));
    if (!value) return {};
    forms::PolicyValue policy;
    if (value->type == REG_DWORD && value->data.size() == sizeof(DWORD)) {
        policy.kind = Kind::Number;
        std::memcpy(&policy.number, value->data.data(), sizeof(DWORD));
    } else if (value->type == REG_SZ) {
        policy.kind = Kind::Text;
        policy.text = TextOf(*value);
    } else {
        policy.kind = Kind::Other;
    }
    return policy;
}

}  // namespace velk::win32
