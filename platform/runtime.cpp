#include "platform/runtime.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace velk::forms {

Runtime::Runtime(Services& services, std::string title)
    : services_(services), title_(std::move(title)) {}

int Runtime::Run(const std::function<void()>& main) {
    Guard(main);
    mainReturned_ = true;
    if (loadedForms_ == 0) return 0;
    return services_.RunEventLoop();
}

void Runtime::EndProgram() {
    services_.ExitNow(0);
    std::abort();  // ExitNow does not return
}

void Runtime::ReportUnhandled(std::exception_ptr error) {
    const RuntimeError reported = AsRuntimeError(std::move(error));
    const int number = static_cast<int>(reported.Number());
    const std::string text =
        "Run-time error '" + std::to_string(number) + "':\r\n\r\n" + reported.Description();
    constexpr int kCriticalIcon = 16;
    services_.MsgBox(text, kCriticalIcon, title_);
    services_.ExitNow(number);
    std::abort();  // ExitNow does not return
}

void Runtime::NoteFormLoaded() { ++loadedForms_; }

void Runtime::NoteFormUnloaded() {
    if (loadedForms_ > 0) --loadedForms_;
    if (loadedForms_ == 0 && mainReturned_) services_.QuitEventLoop(0);
}

}  // namespace velk::forms
