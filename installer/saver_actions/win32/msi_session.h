#pragma once
// The few calls the actions make on the installer's session.
#include <windows.h>
#include <msi.h>

#include <string>

namespace velk::installer {

// A property's value; empty when it is not set. A deferred action reads
// only "CustomActionData".
std::wstring GetProperty(MSIHANDLE install, const wchar_t* name);

// Throws std::runtime_error when the installer refuses the value.
void SetProperty(MSIHANDLE install, const wchar_t* name, const std::wstring& value);

// One line in the installer's log (msiexec /l*v).
void Log(MSIHANDLE install, const std::wstring& text);

}  // namespace velk::installer
