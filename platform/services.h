// What the forms layer and the program take from the platform they run on,
// one narrow interface by concern. A backend implements each (the Win32
// backend over the real system, the test backend in memory) and hands the
// program this bundle of them.
#pragma once

#include "platform/color_chooser.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "platform/policy_store.h"
#include "platform/process.h"
#include "platform/random_source.h"
#include "platform/settings_store.h"
#include "platform/window_manager.h"

namespace velk::forms {

struct Services {
    Process& process;
    EventLoop& events;
    SettingsStore& settings;
    PolicyStore& policies;
    RandomSource& random;
    MessageBoxes& messages;
    WindowManager& windows;
    ColorChooser& colors;
};

}  // namespace velk::forms
