#pragma once
// What the installer does to the user's choice of screen saver, as plain
// decisions over values: no Windows header here, so that the rules are
// tested natively. The Win32 half (win32/) reads the values, applies these
// decisions and writes back only what changed.
//
// The user's choice is two values under HKCU\Control Panel\Desktop:
// SCRNSAVE.EXE (the saver's path) and ScreenSaveActive ("1" or "0"), either
// of which may be missing. When the package makes Velk the current saver,
// the choice it replaces is remembered beside Velk's settings, so that
// uninstalling can give it back.
#include <optional>
#include <string>
#include <string_view>

namespace velk::installer {

// The two values of the user's choice; nullopt is a missing value.
struct DesktopSaver {
    std::optional<std::wstring> saver;
    std::optional<std::wstring> active;
    bool operator==(const DesktopSaver&) const = default;
};

// Everything the installer reads and writes: the current choice and the
// remembered one (nullopt when nothing is remembered).
struct SaverRecord {
    DesktopSaver desktop;
    std::optional<DesktopSaver> remembered;
    bool operator==(const SaverRecord&) const = default;
};

// Whether two paths name the same file as Windows compares them: letters
// of the ASCII range without regard to case, anything else exactly.
bool SamePath(std::wstring_view a, std::wstring_view b);

// SETASCURRENT=1: Velk (`ours`) becomes the current saver and is turned on.
// The choice it replaces is remembered; a choice that is Velk already is
// never remembered, so that giving back never points at Velk's own file.
SaverRecord AfterMakeCurrent(const SaverRecord& now, std::wstring_view ours);

// Uninstall: when the current saver is still Velk, the remembered choice
// comes back (or, with none remembered, the saver is cleared and the
// active flag left as it is); a saver the user picked since stays. The
// memory is dropped either way.
SaverRecord AfterGiveBack(const SaverRecord& now, std::wstring_view ours);

// An upgrade removes the earlier version before it installs this one, and
// that removal must not lose Velk as the user's saver (Windows Installer
// tells it that it is part of an upgrade, but not every implementation
// does). Given the record read before the removal: the record to write
// back after it when Velk was the saver, else nullopt (nothing to keep).
std::optional<SaverRecord> KeptThroughUpgrade(const SaverRecord& before, std::wstring_view ours);

// Whether the account with this SID (in its "S-1-5-..." text form) is one
// of Windows' service accounts (LocalSystem, LocalService, NetworkService),
// whose hive is no real user's: LocalSystem's is the logon screen's. The
// installer never writes a saver choice for them.
bool IsServiceAccount(std::wstring_view sid);

}  // namespace velk::installer
