// The start-up module: the program object with its run mode, its settings
// and its two windows; Main, the single-instance guard and the reading of
// the preview host's window number.
#pragma once

#include <cstdint>
#include <string>

#include "config/frm_config.h"
#include "cover/frm_cover.h"
#include "platform/runtime.h"
#include "platform/services.h"
#include "settings/run_mode.h"
#include "settings/saver_settings.h"

namespace velk {

// One run of the program: everything that lives from the start to the end.
// The windows hold references to the runtime, the run mode and the
// settings record, so those come first.
class Program {
public:
    explicit Program(const forms::Services& services);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Runs Main, then the event loop until the last window is unloaded.
    // Returns the program's exit code.
    int Run();

private:
    forms::Runtime runtime_;

public:
    int16_t RunMode = 0;  // written once by Main, before any window exists
    SaverSettingsRecord SaverSettings;
    FrmCover frmCover;
    FrmConfig frmConfig;

    void Main();
    void GuardSingleInstance();

private:
    const forms::Services& System() const { return runtime_.System(); }
    void StartPreview(const std::string& commandLine);
    void StartSaver();
};

// The host window: the run of decimal digits at the very end of the text.
// No digits there raises TypeMismatch; a number above 2147483647, or a text
// beyond the 16-bit scan position, raises Overflow.
int32_t ParseHostWindow(std::string text);

}  // namespace velk
