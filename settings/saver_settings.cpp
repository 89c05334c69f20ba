#include "settings/saver_settings.h"

#include <string>

#include "platform/errors.h"
#include "platform/text.h"
#include "settings/policy_values.h"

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

// The computer's policy wins over the user's, as with the system's own
// policies; the user's own value is read only where neither is in force.
template <class Convert, class FromPolicy>
auto LoadKeyInForce(forms::SettingsStore& store, forms::PolicyStore& policies, const char* key,
                    Convert convert, FromPolicy fromPolicy, bool& managed) {
    for (const forms::PolicyScope scope : {forms::PolicyScope::Computer, forms::PolicyScope::User}) {
        if (const auto value = fromPolicy(policies.GetPolicy(scope, kAppName, kSection, key))) {
            managed = true;
            return *value;
        }
    }
    managed = false;
    return LoadKey(store, key, convert);
}

void SaveKey(forms::SettingsStore& store, const char* key, int64_t value, bool managed) {
    if (managed) return;
    store.SaveSetting(kAppName, kSection, key, FormatNumber(value));
}

}  // namespace

void LoadSettings(forms::SettingsStore& store, forms::PolicyStore& policies,
                  SaverSettingsRecord& SaverSettings) {
    ManagedSettings& managed = SaverSettings.Managed;
    SaverSettings.ImageDuration = LoadKeyInForce(store, policies, "ImageDuration", ToInt16,
                                                 DurationFromPolicy, managed.ImageDuration);
    SaverSettings.BgColor =
        LoadKeyInForce(store, policies, "BgColor", ToInt32, ColorFromPolicy, managed.BgColor);
    SaverSettings.RandomOrder = LoadKeyInForce(store, policies, "RandomOrder", ToInt16,
                                               OrderFromPolicy, managed.RandomOrder);
}

void LoadSettings(forms::SettingsStore& store, SaverSettingsRecord& SaverSettings) {
    forms::NoPolicies none;
    LoadSettings(store, none, SaverSettings);
}

void SaveSettings(forms::SettingsStore& store, const SaverSettingsRecord& SaverSettings) {
    const ManagedSettings& managed = SaverSettings.Managed;
    SaveKey(store, "ImageDuration", SaverSettings.ImageDuration, managed.ImageDuration);
    SaveKey(store, "BgColor", SaverSettings.BgColor, managed.BgColor);
    SaveKey(store, "RandomOrder", SaverSettings.RandomOrder, managed.RandomOrder);
}

}  // namespace velk
