#include "settings/saver_settings.h"

#include <string>

#include "platform/errors.h"
#include "platform/runtime.h"
#include "platform/text.h"

namespace velk {

SaverSettingsRecord SaverSettings;

namespace {

constexpr const char* kSection = "Settings";
constexpr const char* kDefaultText = "1";

// A stored text that is no number of the field's type would otherwise stop
// every window that loads the settings, with no way to repair it; it loads
// as the missing key does instead.
template <class Convert>
auto LoadKey(const char* key, Convert convert) {
    const std::string text = forms::System().GetSetting(kAppName, kSection, key, kDefaultText);
    try {
        return convert(text);
    } catch (const RuntimeError&) {
        return convert(kDefaultText);
    }
}

void SaveKey(const char* key, int64_t value) {
    forms::System().SaveSetting(kAppName, kSection, key, FormatNumber(value));
}

}  // namespace

void LoadSettings() {
    SaverSettings.ImageDuration = LoadKey("ImageDuration", ToInt16);
    SaverSettings.BgColor = LoadKey("BgColor", ToInt32);
    SaverSettings.RandomOrder = LoadKey("RandomOrder", ToInt16);
}

void SaveSettings() {
    SaveKey("ImageDuration", SaverSettings.ImageDuration);
    SaveKey("BgColor", SaverSettings.BgColor);
    SaveKey("RandomOrder", SaverSettings.RandomOrder);
}

}  // namespace velk
