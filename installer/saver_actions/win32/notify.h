#pragma once
#include "installer/saver_actions/saver_choice.h"

namespace velk::installer {

// Tells Windows and the running programs that the user's saver choice has
// changed, so that it takes effect without a new logon: the
// screen-saver-active system parameter when the choice says whether a
// saver is on, and the setting-change broadcast, bounded in time so that a
// hung window cannot hold the installer.
void TellWindows(const DesktopSaver& choice);

}  // namespace velk::installer
