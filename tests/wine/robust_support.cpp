#include "tests/wine/robust_support.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/win32/handles.h"

namespace velk::wine::robust {
namespace {

using win32::UniqueRegKey;

UniqueRegKey OpenKey(const char* subkey) {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, subkey, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    return UniqueRegKey(key);
}

// Values and subkeys below `key`, each as one line, subkeys recursively.
void Describe(HKEY key, const std::string& path, bool withValues, std::vector<std::string>& out) {
    if (withValues) {
        char name[16384];
        for (DWORD i = 0;; ++i) {
            DWORD length = sizeof name;
            if (::RegEnumValueA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS) {
                break;
            }
            out.push_back("value " + path + "\\" + std::string(name, length));
        }
    }
    char subkey[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof subkey;
        if (::RegEnumKeyExA(key, i, subkey, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        const std::string name(subkey, length);
        out.push_back("subkey " + path + "\\" + name);
        HKEY child = nullptr;
        if (::RegOpenKeyExA(key, name.c_str(), 0, KEY_READ, &child) == ERROR_SUCCESS) {
            const UniqueRegKey owned(child);
            // The settings values are checked one by one elsewhere.
            Describe(child, path + "\\" + name, name != "Settings" || path != "", out);
        }
    }
}

}  // namespace

void WriteSetting(const std::string& name, DWORD type, const std::string& bytes) {
    HKEY created = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsSubkey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                          &created, nullptr) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot create the settings key");
    }
    const UniqueRegKey key(created);
    if (::RegSetValueExA(key.get(), name.c_str(), 0, type,
                         reinterpret_cast<const BYTE*>(bytes.data()),
                         static_cast<DWORD>(bytes.size())) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot store the value " + name);
    }
}

std::string SzBytes(const std::string& text) {
    return text + '\0';
}

std::vector<std::string> AppKeyLayout() {
    std::vector<std::string> lines;
    const UniqueRegKey key = OpenKey(kAppSubkey);
    if (key) Describe(key.get(), "", true, lines);
    std::sort(lines.begin(), lines.end());
    return lines;
}

::testing::AssertionResult DismissSaver(const Process& saver, COLORREF background) {
    const ::testing::AssertionResult atRest = SaverAtRest(saver, kRestPoint, background);
    if (!atRest) return atRest;
    if (!Xdotool("mousemove_relative -- -20 -20")) {
        return ::testing::AssertionFailure() << "xdotool could not move the pointer";
    }
    const std::optional<DWORD> exitCode = saver.WaitForExit(EmulationAllowanceMs(2000));
    if (!exitCode) return ::testing::AssertionFailure() << "a move of 20 pixels left it running";
    if (*exitCode != 0) return ::testing::AssertionFailure() << "it ended with " << *exitCode;
    return ::testing::AssertionSuccess();
}

}  // namespace velk::wine::robust
