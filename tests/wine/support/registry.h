// Windows test support: the program's stored settings, reached the way a
// user or an installer reaches them, through reg.exe, plus a direct reset.
//
//   kSettingsKey                 the key the program keeps its settings in
//   RegAdd(name, data)           reg add <key> /v name /t REG_SZ /d data /f;
//                                true when reg.exe succeeded
//   RegQuery(name)               reg query <key> /v name: the REG_SZ text,
//                                or nothing when the value is not stored
//   ReadSettings()               every value under the settings key as
//                                stored: name, registry type and bytes,
//                                sorted by name; nothing when the key does
//                                not exist. The one reader of the store that
//                                the tests compare with.
//   DeleteStoredSettings()       removes the program's whole key, so that a
//                                test starts from "nothing stored"
//   SystemDpi dpi(144)           the system DPI of every program started
//                                while it lives (LogPixels of the user's
//                                desktop settings); the earlier value comes
//                                back when it goes
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace velk::wine {

inline constexpr const char* kSettingsKey = "HKCU\\Software\\TarnScreenSaver\\Settings";

bool RegAdd(const std::string& name, const std::string& data);
std::optional<std::string> RegQuery(const std::string& name);

struct StoredValue {
    std::string name;
    DWORD type = REG_NONE;
    std::string bytes;  // as stored, a text's terminating zero included
    bool operator==(const StoredValue&) const = default;
};
std::optional<std::vector<StoredValue>> ReadSettings();
void DeleteStoredSettings();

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
