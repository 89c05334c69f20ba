// The program's three user settings and their place in the per-user
// settings store: application "TarnScreenSaver", section "Settings", one
// decimal text per field.
#pragma once

#include <cstdint>

#include "platform/color.h"
#include "platform/settings_store.h"

namespace velk {

inline constexpr const char* kAppName = "TarnScreenSaver";

struct SaverSettingsRecord {
    int16_t ImageDuration = 0;  // seconds each picture stays on screen
    Color BgColor = 0;          // 0x00BBGGRR
    int16_t RandomOrder = 0;    // exactly 1: random order
};

// Fills the record from the store, key by key. A key that is not stored,
// or whose text does not convert to its field, loads as "1".
void LoadSettings(forms::SettingsStore& store, SaverSettingsRecord& SaverSettings);

// Writes the three fields to the store as decimal text.
void SaveSettings(forms::SettingsStore& store, const SaverSettingsRecord& SaverSettings);

}  // namespace velk
