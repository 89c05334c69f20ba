// The program as the forms layer runs it: Main first, then the event loop
// until the last loaded form is unloaded.
#pragma once

#include "platform/errors.h"
#include "platform/services.h"

namespace velk::forms {

// The services of the running program; set by RunProgram.
Services& System();

// Runs Main, then the event loop while a form is loaded. An error that Main
// leaves unhandled is reported in a message box titled with the
// application's title, and ends the program with the error's number as exit
// code. Returns the program's exit code.
int RunProgram(Services& services, void (*main)(), const char* title);

// Ends the program at once: no form's unload handler runs.
[[noreturn]] void EndProgram();

// Shows an unhandled error and ends the program with its number.
[[noreturn]] void ReportUnhandledError(const RuntimeError& error);

// Book-keeping by Form: the program ends when Main has returned and the
// last loaded form is unloaded.
void NoteFormLoaded();
void NoteFormUnloaded();

}  // namespace velk::forms
