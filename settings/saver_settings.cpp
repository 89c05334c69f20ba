#include "settings/saver_settings.h"

#include <string>

#include "platform/errors.h"
#include "platform/text.h"

namespace velk {

namespace {

constexpr const char* kSection = "Settings";
constexpr const char* kDefaultText = "1";

// A stored text that is no number of the field's type would otherwise stop
// every window that loads the settings, with no way to repair it; it loads
// as the missing key does instead.
template <class Convert>
auto LoadKey(forms::SettingsStore& store, const char* key, Convert convert) {
    const std::string text = store.GetSetting(kAppName, kSection, key, kDefaultText);
    try {
        return convert(text);
    } catch (const RuntimeError&) {
        return convert(kDefaultText);
    }
}

void SaveKey(forms::SettingsStore& store, const char* key, int64_t value) {
    store.SaveSetting(kAppName, kSection, key, FormatNumber(value));
}

}  // namespace

void LoadSettings(forms::SettingsStore& store, SaverSettingsRecord& SaverSettings) {
    SaverSettings.ImageDuration = LoadKey(store, "ImageDuration", ToInt16);
    SaverSettings.BgColor = LoadKey(store, "BgColor", ToInt32);
    SaverSettings.RandomOrder = LoadKey(store, "RandomOrder", ToInt16);
}

void SaveSettings(forms::SettingsStore& store, const SaverSettingsRecord& SaverSettings) {
    SaveKey(store, "ImageDuration", SaverSettings.ImageDuration);
    SaveKey(store, "BgColor", SaverSettings.BgColor);
    SaveKey(store, "RandomOrder", SaverSettings.RandomOrder);
}

}  // namespace velk
