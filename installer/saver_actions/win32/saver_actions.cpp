// The custom actions of the Velk package: the user's saver choice made,
// given back, and both undone on rollback. Windows Installer loads this DLL
// from the package's Binary table; each entry point is one row of its
// CustomAction table.
//
//   PlanSaverChoice      immediate: hands each deferred action its data
//   MakeVelkCurrent      deferred, SETASCURRENT=1 on install
//   UndoMakeVelkCurrent  its rollback
//   GiveBackSaver        deferred, on uninstall
//   UndoGiveBackSaver    its rollback
//   KeepVelkCurrent      deferred, on upgrade: Velk stays the saver it was
//   UndoKeepVelkCurrent  its rollback
//
// The deferred actions run as the installing user (impersonated), so
// HKEY_CURRENT_USER is that user's; none of them writes for a service
// account, whose hive is no real user's.
#include <windows.h>
#include <msi.h>
#include <msiquery.h>

#include <exception>
#include <optional>
#include <string>

#include "installer/saver_actions/action_data.h"
#include "installer/saver_actions/saver_choice.h"
#include "installer/saver_actions/win32/account.h"
#include "installer/saver_actions/win32/desktop_store.h"
#include "installer/saver_actions/win32/msi_session.h"
#include "installer/saver_actions/win32/notify.h"

namespace velk::installer {
namespace {

// Reads, decides, writes what differs and tells Windows when the choice
// changed. `decide` gives the record to write from the one read.
template <typename Decide>
UINT Apply(MSIHANDLE install, const wchar_t* what, Decide decide) {
    try {
        const std::wstring sid = CurrentAccountSid();
        if (sid.empty() || IsServiceAccount(sid)) {
            Log(install, std::wstring(what) + L": skipped, the account " +
                             (sid.empty() ? L"(unknown)" : sid) + L" is not a user's");
            return ERROR_SUCCESS;
        }
        const SaverRecord before = ReadSaverRecord();
        const std::optional<SaverRecord> after = decide(before);
        if (!after) return ERROR_INSTALL_FAILURE;
        WriteSaverRecord(before, *after);
        if (after->desktop != before.desktop) TellWindows(after->desktop);
        Log(install, std::wstring(what) + L": done for " + sid);
        return ERROR_SUCCESS;
    } catch (const std::exception&) {
        Log(install, std::wstring(what) + L": the registry refused a change");
        return ERROR_INSTALL_FAILURE;
    }
}

std::optional<SaverRecord> Decoded(MSIHANDLE install, const wchar_t* what) {
    std::optional<SaverRecord> record = DecodeRecord(GetProperty(install, L"CustomActionData"));
    if (!record) Log(install, std::wstring(what) + L": its data is not a saver record");
    return record;
}

// A deferred action whose data is Velk's own path: `decide` gives the new
// record from the one read and that path.
UINT ApplyForOurs(MSIHANDLE install, const wchar_t* what,
                  SaverRecord (*decide)(const SaverRecord&, std::wstring_view)) {
    const std::wstring ours = GetProperty(install, L"CustomActionData");
    return Apply(install, what, [&](const SaverRecord& now) -> std::optional<SaverRecord> {
        if (ours.empty()) return std::nullopt;
        return decide(now, ours);
    });
}

// A rollback action: writes back the record its data carries.
UINT Restore(MSIHANDLE install, const wchar_t* what) {
    return Apply(install, what, [&](const SaverRecord&) { return Decoded(install, what); });
}

}  // namespace
}  // namespace velk::installer

using namespace velk::installer;

extern "C" UINT __stdcall PlanSaverChoice(MSIHANDLE install) {
    try {
        const std::wstring ours = GetProperty(install, L"OURSAVER");
        if (ours.empty()) {
            Log(install, L"PlanSaverChoice: OURSAVER is not set");
            return ERROR_INSTALL_FAILURE;
        }
        // This runs before an upgrade removes the earlier version, so what
        // the rollbacks put back is the record as it is now, before any
        // change of this run.
        const SaverRecord record = ReadSaverRecord();
        const std::wstring now = EncodeRecord(record);
        const std::optional<SaverRecord> kept = KeptThroughUpgrade(record, ours);
        SetProperty(install, L"MakeVelkCurrent", ours);
        SetProperty(install, L"GiveBackSaver", ours);
        SetProperty(install, L"KeepVelkCurrent", kept ? EncodeRecord(*kept) : std::wstring());
        SetProperty(install, L"UndoMakeVelkCurrent", now);
        SetProperty(install, L"UndoGiveBackSaver", now);
        SetProperty(install, L"UndoKeepVelkCurrent", now);
        return ERROR_SUCCESS;
    } catch (const std::exception&) {
        return ERROR_INSTALL_FAILURE;
    }
}

extern "C" UINT __stdcall MakeVelkCurrent(MSIHANDLE install) {
    return ApplyForOurs(install, L"MakeVelkCurrent", AfterMakeCurrent);
}

extern "C" UINT __stdcall GiveBackSaver(MSIHANDLE install) {
    return ApplyForOurs(install, L"GiveBackSaver", AfterGiveBack);
}

extern "C" UINT __stdcall KeepVelkCurrent(MSIHANDLE install) {
    const std::wstring data = GetProperty(install, L"CustomActionData");
    return Apply(install, L"KeepVelkCurrent", [&](const SaverRecord& now) -> std::optional<SaverRecord> {
        // No data: Velk was not the saver before the upgrade.
        if (data.empty()) return now;
        return Decoded(install, L"KeepVelkCurrent");
    });
}

extern "C" UINT __stdcall UndoKeepVelkCurrent(MSIHANDLE install) {
    return Restore(install, L"UndoKeepVelkCurrent");
}

extern "C" UINT __stdcall UndoMakeVelkCurrent(MSIHANDLE install) {
    return Restore(install, L"UndoMakeVelkCurrent");
}

extern "C" UINT __stdcall UndoGiveBackSaver(MSIHANDLE install) {
    return Restore(install, L"UndoGiveBackSaver");
}
