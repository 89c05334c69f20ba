#include "installer/saver_actions/win32/desktop_store.h"

#include <windows.h>

#include <stdexcept>
#include <string>

#include "installer/saver_actions/win32/owners.h"

namespace velk::installer {
namespace {

constexpr const wchar_t* kDesktopKey = L"Control Panel\\Desktop";
constexpr const wchar_t* kProgramKey = L"Software\\TarnScreenSaver";
constexpr const wchar_t* kRememberedKey = L"Software\\TarnScreenSaver\\SaverBeforeInstall";
constexpr const wchar_t* kSaverName = L"SCRNSAVE.EXE";
constexpr const wchar_t* kActiveName = L"ScreenSaveActive";

UniqueRegKey OpenKey(const wchar_t* path, REGSAM access) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, access, &key) != ERROR_SUCCESS) return {};
    return UniqueRegKey(key);
}

UniqueRegKey CreateKey(const wchar_t* path) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot create a registry key");
    }
    return UniqueRegKey(key);
}

// A string value as its text; nullopt when it is missing or not text.
std::optional<std::wstring> ReadText(HKEY key, const wchar_t* name) {
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return std::nullopt;
    }
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    // The stored data may or may not end in a null.
    text.resize(size / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return text;
}

DesktopSaver ReadChoice(HKEY key) {
    return DesktopSaver{ReadText(key, kSaverName), ReadText(key, kActiveName)};
}

void WriteText(HKEY key, const wchar_t* name, const std::optional<std::wstring>& before,
               const std::optional<std::wstring>& after) {
    if (before == after) return;
    LSTATUS status;
    if (after) {
        status = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(after->c_str()),
                                static_cast<DWORD>((after->size() + 1) * sizeof(wchar_t)));
    } else {
        status = RegDeleteValueW(key, name);
        if (status == ERROR_FILE_NOT_FOUND) status = ERROR_SUCCESS;
    }
    if (status != ERROR_SUCCESS) throw std::runtime_error("cannot write a registry value");
}

void WriteChoice(HKEY key, const DesktopSaver& before, const DesktopSaver& after) {
    WriteText(key, kSaverName, before.saver, after.saver);
    WriteText(key, kActiveName, before.active, after.active);
}

// The program's key holds the settings; when the remembered choice was all
// it held (the user never opened the settings), it goes too.
void RemoveProgramKeyIfEmpty() {
    DWORD subkeys = 1;
    DWORD values = 1;
    {
        const UniqueRegKey key = OpenKey(kProgramKey, KEY_QUERY_VALUE);
        if (!key || RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, &subkeys, nullptr,
                                     nullptr, &values, nullptr, nullptr, nullptr,
                                     nullptr) != ERROR_SUCCESS) {
            return;
        }
    }
    if (subkeys == 0 && values == 0) RegDeleteKeyW(HKEY_CURRENT_USER, kProgramKey);
}

}  // namespace

SaverRecord ReadSaverRecord() {
    SaverRecord record;
    if (const UniqueRegKey desktop = OpenKey(kDesktopKey, KEY_QUERY_VALUE)) {
        record.desktop = ReadChoice(desktop.get());
    }
    if (const UniqueRegKey remembered = OpenKey(kRememberedKey, KEY_QUERY_VALUE)) {
        record.remembered = ReadChoice(remembered.get());
    }
    return record;
}

void WriteSaverRecord(const SaverRecord& before, const SaverRecord& after) {
    if (before.desktop != after.desktop) {
        const UniqueRegKey desktop = CreateKey(kDesktopKey);
        WriteChoice(desktop.get(), before.desktop, after.desktop);
    }
    if (after.remembered) {
        const UniqueRegKey remembered = CreateKey(kRememberedKey);
        WriteChoice(remembered.get(), before.remembered.value_or(DesktopSaver{}), *after.remembered);
    } else if (before.remembered) {
        const LSTATUS status = RegDeleteKeyW(HKEY_CURRENT_USER, kRememberedKey);
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
            throw std::runtime_error("cannot remove the remembered saver");
        }
        RemoveProgramKeyIfEmpty();
    }
}

}  // namespace velk::installer
