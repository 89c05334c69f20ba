// The settings store of the Linux program: XScreenSaver keeps a module's
// settings itself and passes them on the command line, so the store answers
// from the options. A setting not given keeps the store's default, as a
// missing stored value does on Windows.
#pragma once

#include <optional>
#include <string>

#include "platform/settings_store.h"
#include "platform/linux/command_options.h"

namespace velk::linux_common {

class CommandLineSettings : public forms::SettingsStore {
public:
    explicit CommandLineSettings(CommandOptions options) : options_(std::move(options)) {}

    std::string GetSetting(std::string_view app, std::string_view section, std::string_view key,
                           std::string_view defaultText) override;
    // Nothing is stored on this platform: the settings program is
    // XScreenSaver's. A write is refused as a store refuses one.
    void SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                     std::string_view value) override;

private:
    CommandOptions options_;
};

}  // namespace velk::linux_common
