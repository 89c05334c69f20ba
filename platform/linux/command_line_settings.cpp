/*
 * Answers a setting from the held options by its key alone, so two sections with the same key
 * share one value, and refuses each write with an error.
 */
#include "platform/linux/command_line_settings.h"

#include "platform/errors.h"

namespace velk::linux_common {

std::string CommandLineSettings::GetSetting(std::string_view, std::string_view,
                                            std::string_view key, std::string_view defaultText) {
    return SettingText(options_, key).value_or(std::string(defaultText));
}

void CommandLineSettings::SaveSetting(std::string_view, std::string_view, std::string_view,
                                      std::string_view) {
    Raise(ErrorNumber::InvalidProcedureCall);
}

}  // namespace velk::linux_common
