// The system's policies for the program in the registry: one key per
// application and section under Software\Policies, in HKEY_LOCAL_MACHINE for
// the computer and in HKEY_CURRENT_USER for the user, as Group Policy writes
// them. Read only.
#pragma once

#include <string_view>

#include "platform/policy_store.h"

namespace velk::win32 {

// A REG_DWORD is a number and a REG_SZ a text; a value of any other type is
// Other, and a missing key or value is None.
forms::PolicyValue ReadPolicy(forms::PolicyScope scope, std::string_view app,
                              std::string_view section, std::string_view key);

}  // namespace velk::win32
