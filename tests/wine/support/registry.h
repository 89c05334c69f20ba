// Windows test support: the program's stored settings, reached the way a
// user or an installer reaches them, through reg.exe, plus a direct reset.
//
//   kSettingsKey                 the key the program keeps its settings in
//   RegAdd(name, data)           reg add <key> /v name /t REG_SZ /d data /f;
//                                true when reg.exe succeeded
//   RegQuery(name)               reg query <key> /v name: the REG_SZ text,
//                                or nothing when the value is not stored
//   DeleteStoredSettings()       removes the program's whole key, so that a
//                                test starts from "nothing stored"
#pragma once

#include <optional>
#include <string>

namespace velk::wine {

inline constexpr const char* kSettingsKey = "HKCU\\Software\\TarnScreenSaver\\Settings";

bool RegAdd(const std::string& name, const std::string& data);
std::optional<std::string> RegQuery(const std::string& name);
void DeleteStoredSettings();

}  // namespace velk::wine
