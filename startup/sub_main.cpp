#include "startup/sub_main.h"

#include <optional>
#include <string>

#include "platform/errors.h"
#include "platform/text.h"

namespace velk {

Program::Program(const forms::Services& services)
    : runtime_(services, kAppName),
      frmCover(runtime_, RunMode, SaverSettings),
      frmConfig(runtime_, SaverSettings) {}

int Program::Run() {
    return runtime_.Run([this] { Main(); });
}

void Program::StartPreview(const std::string& commandLine) {
    const forms::NativeHandle host = ParseHostWindow(commandLine);
    forms::WindowManager& windows = System().windows;
    // A number that names no window has no pane to show in: the preview ends
    // quietly instead of running unseen.
    const std::optional<forms::Rect> pane = windows.PreviewPane(host);
    if (!pane) runtime_.EndProgram();
    frmCover.Load();
    frmCover.SetCaption("Preview");
    windows.EmbedInPane(frmCover.hWnd(), host, {0, 0, pane->right, pane->bottom});
}

void Program::StartSaver() {
    frmCover.SetWindowState(forms::WindowState::Maximized);
    GuardSingleInstance();
    frmCover.Load();
    frmCover.Show();
    frmCover.CoverOtherMonitors();
    System().windows.HidePointer(true);
}

void Program::Main() {
    const std::string commandLine = UpperCase(TrimSpaces(System().process.CommandLine()));
    const std::string modeSwitch = commandLine.substr(0, 2);

    if (modeSwitch == "/C") {
        RunMode = Configure;
    } else if (modeSwitch == "" || modeSwitch == "/S") {
        RunMode = Saver;
    } else if (modeSwitch == "/P") {
        RunMode = Preview;
    } else {
        RunMode = Saver;
    }

    switch (RunMode) {
    case Configure: frmConfig.Show(); break;
    case Saver: StartSaver(); break;
    case Preview: StartPreview(commandLine); break;
    }
}

void Program::GuardSingleInstance() {
    if (!System().process.PrevInstance()) return;
    if (System().windows.SaverRunning(kAppName)) runtime_.EndProgram();
    // The caption is the mark by which a later copy finds this one.
    frmCover.SetCaption(kAppName);
}

int32_t ParseHostWindow(std::string text) {
    text = TrimSpaces(text);
    // The scan position is a 16-bit number counting from 1.
    if (text.size() > 32767) Raise(ErrorNumber::Overflow);
    int16_t position = static_cast<int16_t>(text.size());
    while (position >= 1) {
        const char c = text[static_cast<size_t>(position - 1)];
        if (c < '0' || c > '9') break;
        --position;
    }
    // The digits start after the stopping point, which a full-length text
    // without a trailing digit puts beyond the 16-bit range.
    if (position == 32767) Raise(ErrorNumber::Overflow);
    const std::string digits = text.substr(static_cast<size_t>(position));
    if (digits.empty()) Raise(ErrorNumber::TypeMismatch);
    return ToInt32(digits);
}

}  // namespace velk
