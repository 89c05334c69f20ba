#pragma once
// The user's saver choice and the remembered one, in the registry of the
// account that HKEY_CURRENT_USER is for this thread:
//
//   HKCU\Control Panel\Desktop                       SCRNSAVE.EXE, ScreenSaveActive
//   HKCU\Software\TarnScreenSaver\SaverBeforeInstall  the same two names, as they were
//
// The remembered key exists exactly while a choice is remembered; a value
// missing in it was missing when it was remembered.
#include "installer/saver_actions/saver_choice.h"

namespace velk::installer {

SaverRecord ReadSaverRecord();

// Writes `after` over `before` (what ReadSaverRecord gave): only values
// that differ are written or deleted, and the remembered key goes when
// nothing is remembered any more, with the program's key if that leaves it
// empty. Throws std::runtime_error when the registry refuses a write.
void WriteSaverRecord(const SaverRecord& before, const SaverRecord& after);

}  // namespace velk::installer
