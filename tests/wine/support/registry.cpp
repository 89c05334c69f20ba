#include "tests/wine/support/registry.h"

#include <windows.h>

#include <sstream>

#include "tests/wine/support/process.h"

namespace velk::wine {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

bool RegAdd(const std::string& name, const std::string& data) {
    const CommandResult result = RunCommand("reg add " + Quoted(kSettingsKey) + " /v " +
                                            Quoted(name) + " /t REG_SZ /d " + Quoted(data) +
                                            " /f");
    return result.exitCode == 0;
}

std::optional<std::string> RegQuery(const std::string& name) {
    const CommandResult result =
        RunCommand("reg query " + Quoted(kSettingsKey) + " /v " + Quoted(name));
    if (result.exitCode != 0) return std::nullopt;
    // The value's line reads "    <name>    REG_SZ    <data>"; the data is
    // everything after the type and its separating blanks. Blanks at the
    // start of a stored text cannot be told from that separator.
    std::istringstream lines(result.output);
    std::string line;
    const std::string type = "REG_SZ";
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos || line.compare(start, name.size(), name) != 0) continue;
        const size_t typeAt = line.find(type, start + name.size());
        if (typeAt == std::string::npos) continue;
        const size_t dataAt = line.find_first_not_of(' ', typeAt + type.size());
        return dataAt == std::string::npos ? std::string() : line.substr(dataAt);
    }
    return std::nullopt;
}

void DeleteStoredSettings() { ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\TarnScreenSaver"); }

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

SystemDpi::~SystemDpi() {
    if (previous_) {
        StoreDpi(static_cast<DWORD>(*previous_));
    } else {
        ::RegDeleteKeyValueA(HKEY_CURRENT_USER, kDesktopKey, kDpiValue);
    }
}

}  // namespace velk::wine
