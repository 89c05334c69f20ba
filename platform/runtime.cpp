#include "platform/runtime.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace velk::forms {

Runtime::Runtime(const Services& services, std::string title)
    : services_(services), title_(std::move(title)) {}

int Runtime::Run(const std::function<void()>& main) {
    Guard(main);
    mainReturned_ = true;
    if (loadedForms_ == 0) return 0;
    return services_.events.Run();
}

void Runtime::EndProgram() {
    services_.process.EndNow(0);
    std::abort();  // EndNow does not return
}

void Runtime::ReportUnhandled(std::exception_ptr error) {
    const RuntimeError reported = AsRuntimeError(std::move(error));
    const int number = static_cast<int>(reported.Number());
    const std::string text =
        "Run-time error '" + std::to_string(number) + "':\r\n\r\n" + reported.Description();
    services_.messages.ShowMessage(text, title_, MessageKind::Error);
    services_.process.EndNow(number);
    std::abort();  // EndNow does not return
}

void Runtime::NoteFormLoaded() { ++loadedForms_; }

void Runtime::NoteFormUnloaded() {
    if (loadedForms_ > 0) --loadedForms_;
    if (loadedForms_ == 0 && mainReturned_) services_.events.Quit(0);
}

}  // namespace velk::forms
