// Windows test support: the program's stored settings, written the way a
// user or an installer writes them, through reg.exe, and read back by one
// reader of the registry, which also resets them.
//
//   kSettingsKey                 the key the program keeps its settings in
//   RegAdd(name, data)           reg add <key> /v name /t REG_SZ /d data /f;
//                                true when reg.exe succeeded
//   ReadSettings()               every value under the settings key as
//                                stored: name, registry type and bytes,
//                                sorted by name; nothing when the key does
//                                not exist. The one reader of the store that
//                                the tests compare with.
//   StoredTexts()                the same values as name -> text, the
//                                program's own form; a value that is not
//                                REG_SZ is reported as a test failure
//   StoredText(name)             one value's text, or nothing when it is not
//                                stored
//   DeleteStoredSettings()       removes the program's whole key, so that a
//                                test starts from "nothing stored"
//   kComputerPolicyKey, kUserPolicyKey
//                                the keys of the program's policies, as Group
//                                Policy writes them (HKLM and HKCU)
//   RegAddValue(key, name, type, data)
//                                reg add <key> /v name /t type /d data /f,
//                                under any key, of any type reg.exe takes
//                                ("REG_DWORD", "REG_SZ", "REG_BINARY", ...);
//                                true when reg.exe succeeded
//   DeletePolicies()             removes the program's policies in both scopes
//   SystemDpi dpi(144)           the system DPI of every program started
//                                while it lives (LogPixels of the user's
//                                desktop settings); the earlier value comes
//                                back when it goes
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velk::wine {

inline constexpr const char* kSettingsKey = "HKCU\\Software\\TarnScreenSaver\\Settings";

bool RegAdd(const std::string& name, const std::string& data);

struct StoredValue {
    std::string name;
    DWORD type = REG_NONE;
    std::string bytes;  // as stored, a text's terminating zero included
    bool operator==(const StoredValue&) const = default;
};
// For failure messages: name, type number and the bytes as text.
void PrintTo(const StoredValue& value, std::ostream* out);
std::optional<std::vector<StoredValue>> ReadSettings();

// Name -> text of the values under the settings key.
using StoredSettings = std::map<std::string, std::string>;
StoredSettings StoredTexts();
std::optional<std::string> StoredText(const std::string& name);
void DeleteStoredSettings();

inline constexpr const char* kComputerPolicyKey =
    "HKLM\\Software\\Policies\\TarnScreenSaver\\Settings";
inline constexpr const char* kUserPolicyKey =
    "HKCU\\Software\\Policies\\TarnScreenSaver\\Settings";
bool RegAddValue(const std::string& key, const std::string& name, const std::string& type,
                 const std::string& data);
void DeletePolicies();

class SystemDpi {
public:
    explicit SystemDpi(int dpi);
    ~SystemDpi();
    SystemDpi(const SystemDpi&) = delete;
    SystemDpi& operator=(const SystemDpi&) = delete;

private:
    std::optional<unsigned long> previous_;  // nothing: no value was stored
};

}  // namespace velk::wine
