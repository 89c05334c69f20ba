// The start-up module: the run mode, Main, the single-instance guard and the
// reading of the preview host's window number.
#pragma once

#include <cstdint>
#include <string>

namespace velk {

class FrmCover;
class FrmConfig;

enum RunModes : int16_t { Configure = 1, Saver = 2, Preview = 3 };

// Written once by Main, before any window exists.
extern int16_t RunMode;

// The program's two windows; each exists once per program.
FrmCover& frmCover();
FrmConfig& frmConfig();

void Main();
void GuardSingleInstance();

// The host window: the run of decimal digits at the very end of the text.
// No digits there raises TypeMismatch; a number above 2147483647, or a text
// beyond the 16-bit scan position, raises Overflow.
int32_t ParseHostWindow(std::string text);

// Fresh windows and module data, as at the start of a run (for tests).
void ResetProgramState();

}  // namespace velk
