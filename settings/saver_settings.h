// The program's three user settings and their place in the per-user
// settings store: application "TarnScreenSaver", section "Settings", one
// decimal text per field. An organisation may set any of them through the
// system's policies (same application, section and keys); a setting so
// managed is in force over the user's own, which stays stored as it was.
#pragma once

#include <cstdint>

#include "platform/color.h"
#include "platform/policy_store.h"
#include "platform/settings_store.h"

namespace velk {

inline constexpr const char* kAppName = "TarnScreenSaver";

// Which settings a policy sets: the dialog shows them without letting the
// user change them, and saving leaves the user's own stored value alone.
struct ManagedSettings {
    bool ImageDuration = false;
    bool BgColor = false;
    bool RandomOrder = false;
};

struct SaverSettingsRecord {
    int16_t ImageDuration = 0;  // seconds each picture stays on screen
    Color BgColor = 0;          // 0x00BBGGRR
    int16_t RandomOrder = 0;    // exactly 1: random order
    ManagedSettings Managed;    // filled by LoadSettings
};

// Fills the record with the settings in force, key by key: the computer's
// policy, else the user's policy, else the user's own stored value. A
// policy value that sets nothing (see policy_values.h) is passed over. A
// key that is not stored, or whose text does not convert to its field,
// loads as "1".
void LoadSettings(forms::SettingsStore& store, forms::PolicyStore& policies,
                  SaverSettingsRecord& SaverSettings);

// The same where no policy is set: the user's own settings.
void LoadSettings(forms::SettingsStore& store, SaverSettingsRecord& SaverSettings);

// Writes the fields that no policy manages to the store as decimal text.
void SaveSettings(forms::SettingsStore& store, const SaverSettingsRecord& SaverSettings);

}  // namespace velk
