#include "installer/saver_actions/win32/msi_session.h"

#include <msiquery.h>

#include <stdexcept>

#include "installer/saver_actions/win32/owners.h"

namespace velk::installer {

std::wstring GetProperty(MSIHANDLE install, const wchar_t* name) {
    std::wstring value(64, L'\0');
    for (;;) {
        DWORD size = static_cast<DWORD>(value.size());
        const UINT status = MsiGetPropertyW(install, name, value.data(), &size);
        if (status == ERROR_SUCCESS) {
            value.resize(size);
            return value;
        }
        if (status != ERROR_MORE_DATA) return {};
        // size is the length without the terminating null.
        value.assign(static_cast<std::size_t>(size) + 1, L'\0');
    }
}

void SetProperty(MSIHANDLE install, const wchar_t* name, const std::wstring& value) {
    if (MsiSetPropertyW(install, name, value.c_str()) != ERROR_SUCCESS) {
        throw std::runtime_error("the installer did not take a property");
    }
}

void Log(MSIHANDLE install, const std::wstring& text) {
    UniqueMsiHandle record(MsiCreateRecord(1));
    if (!record.get()) return;
    MsiRecordSetStringW(record.get(), 0, (L"Velk: " + text).c_str());
    MsiProcessMessage(install, INSTALLMESSAGE_INFO, record.get());
}

}  // namespace velk::installer
