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
auto LoadKey(forms::Services& system, const char* key, Convert convert) {
    const std::string text = system.GetSetting(kAppName, kSection, key, kDefaultText);
    try {
        return convert(text);
    } catch (const RuntimeError&) {
        return convert(kDefaultText);
    }
}

void SaveKey(forms::Services& system, const char* key, int64_t value) {
    system.SaveSetting(kAppName, kSection, key, FormatNumber(value));
}

}  // namespace

void LoadSettings(forms::Services& system, SaverSettingsRecord& SaverSettings) {
    SaverSettings.ImageDuration = LoadKey(system, "ImageDuration", ToInt16);
    SaverSettings.BgColor = LoadKey(system, "BgColor", ToInt32);
    SaverSettings.RandomOrder = LoadKey(system, "RandomOrder", ToInt16);
}

void SaveSettings(forms::Services& system, const SaverSettingsRecord& SaverSettings) {
    SaveKey(system, "ImageDuration", SaverSettings.ImageDuration);
    SaveKey(system, "BgColor", SaverSettings.BgColor);
    SaveKey(system, "RandomOrder", SaverSettings.RandomOrder);
}

}  // namespace velk
