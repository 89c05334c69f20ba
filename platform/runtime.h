// The program as the forms layer runs it: Main first, then the event loop
// until the last loaded form is unloaded.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "platform/errors.h"
#include "platform/services.h"

namespace velk::forms {

class Runtime {
public:
    // `title` heads the message box that reports an unhandled error.
    Runtime(const Services& services, std::string title);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The services of the platform the program runs on.
    const Services& System() const { return services_; }

    // Runs main, then the event loop while a form is loaded. Returns the
    // program's exit code.
    int Run(const std::function<void()>& main);

    // Ends the program at once: no form's unload handler runs.
    [[noreturn]] void EndProgram();

    // Runs a step where the layer enters the program's code (Main, an event
    // handler, a window message). An exception that the step leaves
    // unhandled, of whatever kind, is reported and ends the program.
    template <class Step>
    void Guard(Step&& step) {
        try {
            step();
        } catch (const ProgramEnd&) {
            throw;
        } catch (...) {
            ReportUnhandled(std::current_exception());
        }
    }

    // Shows an unhandled error in a message box titled with the
    // application's title and ends the program with the error's number.
    [[noreturn]] void ReportUnhandled(std::exception_ptr error);

    // Book-keeping by Form: the program ends when Main has returned and the
    // last loaded form is unloaded.
    void NoteFormLoaded();
    void NoteFormUnloaded();

private:
    Services services_;
    std::string title_;
    int loadedForms_ = 0;
    bool mainReturned_ = false;
};

}  // namespace velk::forms
