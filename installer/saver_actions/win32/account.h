#pragma once
#include <string>

namespace velk::installer {

// The SID, in its "S-1-5-..." form, of the account whose registry hive
// HKEY_CURRENT_USER is for this thread: the impersonated user's when the
// installer impersonates, else the process's. Empty when it cannot be read.
std::wstring CurrentAccountSid();

}  // namespace velk::installer
