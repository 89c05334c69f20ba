#include "platform/runtime.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace velk::forms {
namespace {

struct ProgramState {
    Services* services = nullptr;
    const char* title = "";
    int loadedForms = 0;
    bool mainReturned = false;
};

ProgramState& State() {
    static ProgramState state;
    return state;
}

}  // namespace

Services& System() {
    Services* services = State().services;
    if (services == nullptr) {
        std::fputs("forms layer used before RunProgram\n", stderr);
        std::abort();
    }
    return *services;
}

int RunProgram(Services& services, void (*main)(), const char* title) {
    State() = ProgramState{&services, title, 0, false};
    try {
        main();
    } catch (const RuntimeError& error) {
        ReportUnhandledError(error);
    }
    State().mainReturned = true;
    if (State().loadedForms == 0) return 0;
    return services.RunEventLoop();
}

void EndProgram() {
    System().ExitNow(0);
    std::abort();  // ExitNow does not return
}

void ReportUnhandledError(const RuntimeError& error) {
    const int number = static_cast<int>(error.Number());
    const std::string text =
        "Run-time error '" + std::to_string(number) + "':\r\n\r\n" + error.Description();
    constexpr int kCriticalIcon = 16;
    System().MsgBox(text, kCriticalIcon, State().title);
    System().ExitNow(number);
    std::abort();  // ExitNow does not return
}

void NoteFormLoaded() { ++State().loadedForms; }

void NoteFormUnloaded() {
    ProgramState& state = State();
    if (state.loadedForms > 0) --state.loadedForms;
    if (state.loadedForms == 0 && state.mainReturned) System().QuitEventLoop(0);
}

}  // namespace velk::forms
