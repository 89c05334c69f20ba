/*
 * Answers setting reads from the command line's options, with the caller's default text for a key
 * they leave unset. A write raises an error, so a caller never takes a value for saved.
 */
#include "platform/x11/command_line_settings.h"

#include "platform/errors.h"
#include "platform/text.h"

namespace velk::x11 {

std::optional<std::string> SettingText(const CommandOptions& options, std::string_view key) {
    if (key == "ImageDuration" && options.imageDuration) {
        return FormatNumber(*options.imageDuration);
    }
    if (key == "BgColor" && options.bgColor) return FormatNumber(*options.bgColor);
    if (key == "RandomOrder" && options.randomOrder) return *options.randomOrder ? "1" : "0";
    return std::nullopt;
}

std::string CommandLineSettings::GetSetting(std::string_view, std::string_view,
                                            std::string_view key, std::string_view defaultText) {
    // The two unnamed strings are ignored: the key alone decides which value comes back.
    return SettingText(options_, key).value_or(std::string(defaultText));
}

void CommandLineSettings::SaveSetting(std::string_view, std::string_view, std::string_view,
                                      std::string_view) {
    Raise(ErrorNumber::InvalidProcedureCall);
}

}  // namespace velk::x11
