#include "platform/linux/run_program.h"

#include "platform/color_chooser.h"
#include "platform/linux/command_line_settings.h"
#include "platform/linux/platform_services.h"
#include "platform/policy_store.h"
#include "platform/services.h"
#include "startup/sub_main.h"

namespace velk::linux_common {

int RunProgram(const CommandOptions& options, forms::Process& process, forms::EventLoop& events,
               forms::WindowManager& windows) {
    CommandLineSettings settings(options);
    ClockRandom random;
    StandardErrorMessages messages;
    forms::NoPolicies policies;
    forms::ColorChooser noChooser;
    const forms::Services services{process, events,  settings, policies, random,
                                   messages, windows, noChooser};
    Program program(services);
    return program.Run();
}

}  // namespace velk::linux_common
