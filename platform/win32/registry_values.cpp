#include "platform/win32/registry_values.h"

namespace velk::win32 {

std::optional<RegistryValue> QueryValue(HKEY key, const std::string& name) {
    // A value too long for the buffer reports its size; it may still grow
    // before the next read, so read until it fits.
    RegistryValue value;
    value.data.resize(64);
    DWORD size = 0;
    LSTATUS status;
    for (;;) {
        size = static_cast<DWORD>(value.data.size());
        status = ::RegQueryValueExA(key, name.c_str(), nullptr, &value.type, value.data.data(),
                                    &size);
        if (status != ERROR_MORE_DATA) break;
        value.data.resize(size > value.data.size() ? size : value.data.size() * 2);
    }
    if (status != ERROR_SUCCESS) return std::nullopt;
    value.data.resize(size);
    return value;
}

std::string TextOf(const RegistryValue& value) {
    const auto* text = reinterpret_cast<const char*>(value.data.data());
    size_t length = 0;
    while (length < value.data.size() && text[length] != '\0') ++length;
    return std::string(text, length);
}

}  // namespace velk::win32
