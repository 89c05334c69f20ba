/*
 * Writes registry values by running reg.exe and reads them back directly through the registry API.
 * ReadSettings does the reading: StoredTexts turns its result into a map and StoredText looks one
 * name up in that, so each call sees the registry as it is at that moment. SystemDpi stands apart
 * and changes a desktop value for the length of a scope.
 */
#include "tests/wine/support/registry.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "platform/win32/handles.h"
#include "tests/wine/support/process.h"

namespace velk::wine {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

bool RegAddValue(const std::string& key, const std::string& name, const std::string& type,
                 const std::string& data) {
    // The quotes keep a text with spaces, or an empty one, a single argument. /f overwrites an
    // existing value without the question reg.exe would otherwise ask. A run that times out has
    // exit code WAIT_TIMEOUT, so it counts as failed too.
    const CommandResult result = RunCommand("reg add " + Quoted(key) + " /v " + Quoted(name) +
                                            " /t " + type + " /d " + Quoted(data) + " /f");
    return result.exitCode == 0;
}

bool RegAdd(const std::string& name, const std::string& data) {
    return RegAddValue(kSettingsKey, name, "REG_SZ", data);
}


std::optional<std::vector<StoredValue>> ReadSettings() {
    HKEY raw = nullptr;
    // This path must stay the same as the one in kSettingsKey, which RegAdd writes to.
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\TarnScreenSaver\\Settings", 0, KEY_READ,
                        &raw) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    const win32::UniqueRegKey key(raw);
    std::vector<StoredValue> values;
    for (DWORD i = 0;; ++i) {
        char name[16384];
        // Set afresh in each round, because the call replaces the buffer size with the length of
        // the name it found.
        DWORD nameLength = sizeof name;
        DWORD type = REG_NONE;
        DWORD size = 0;
        if (::RegEnumValueA(key.get(), i, name, &nameLength, nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS) {
            break;
        }
        StoredValue value{std::string(name, nameLength), type, std::string(size, '\0')};
        DWORD read = size;
        ::RegQueryValueExA(key.get(), value.name.c_str(), nullptr, nullptr,
                           reinterpret_cast<BYTE*>(value.bytes.data()), &read);
        value.bytes.resize(read);
        values.push_back(std::move(value));
    }
    // The registry promises no order of enumeration; sorting lets two readings be compared as
    // whole vectors.
    std::sort(values.begin(), values.end(),
              [](const StoredValue& a, const StoredValue& b) { return a.name < b.name; });
    return values;
}

void PrintTo(const StoredValue& value, std::ostream* out) {
    *out << value.name << " (type " << value.type << ") ";
    *out << ::testing::PrintToString(value.bytes);
}

// A missing key gives an empty map, just as a key without values does. A value of another type
// fails the test but still enters the map. REG_SZ bytes "on\0" (size 3) become "on".
StoredSettings StoredTexts() {
    StoredSettings texts;
    for (const StoredValue& value : ReadSettings().value_or(std::vector<StoredValue>{})) {
        EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ))
            << "the value " << value.name << " is not REG_SZ";
        // The stored length counts the terminating zero.
        std::string text = value.bytes;
        while (!text.empty() && text.back() == '\0') text.pop_back();
        texts[value.name] = text;
    }
    return texts;
}

std::optional<std::string> StoredText(const std::string& name) {
    const StoredSettings texts = StoredTexts();
    const auto found = texts.find(name);
    if (found == texts.end()) return std::nullopt;
    return found->second;
}

void DeleteStoredSettings() { ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\TarnScreenSaver"); }

void DeletePolicies() {
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        ::RegDeleteTreeA(root, "Software\\Policies\\TarnScreenSaver");
    }
}

namespace {

constexpr const char* kDesktopKey = "Control Panel\\Desktop";
constexpr const char* kDpiValue = "LogPixels";

void StoreDpi(DWORD dpi) {
    ::RegSetKeyValueA(HKEY_CURRENT_USER, kDesktopKey, kDpiValue, REG_DWORD, &dpi, sizeof dpi);
}

}  // namespace

SystemDpi::SystemDpi(int dpi) {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (::RegGetValueA(HKEY_CURRENT_USER, kDesktopKey, kDpiValue, RRF_RT_REG_DWORD, nullptr,
                       &value, &size) == ERROR_SUCCESS) {
        previous_ = value;
    }
    StoreDpi(static_cast<DWORD>(dpi));
}

// Nested objects go in reverse order, so each one puts back what it found and the outermost
// restores the first state.
SystemDpi::~SystemDpi() {
    if (previous_) {
        StoreDpi(static_cast<DWORD>(*previous_));
    } else {
        ::RegDeleteKeyValueA(HKEY_CURRENT_USER, kDesktopKey, kDpiValue);
    }
}

}  // namespace velk::wine
