// The test backend: the forms layer's services in memory, every one of them
// in one object. Tests set the command line, the store, the random draws
// and the chooser's answer, fire events and timer ticks at forms, and read
// back what the program did.
#pragma once

#include <deque>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/services.h"
#include "platform/window_peer.h"

namespace velk::testing {

using forms::NativeHandle;

// What EndNow throws, so that a test sees the program end where it ended.
using ProgramExit = forms::ProgramEnd;

struct MessageBoxShown {
    std::string text;
    forms::MessageKind kind;
    std::string title;
};

// A native window as the fake window manager knows it, in the program's
// words: what the program asked of it, not the bits a system would store.
struct FakeNativeWindow {
    std::string caption;
    bool framed = false;  // a title bar and sizing border, as the form's design asks
    NativeHandle parent = 0;  // the pane it is embedded in; 0 for a top-level window
    int x = 0, y = 0, width = 0, height = 0;
    bool visible = false;
    bool destroyed = false;
    forms::Rect client;  // what PreviewPane reports
};

class FakeServices;

// The fake native controls of a form that has any: the texts of its text
// boxes, which a test can type into, and what each control shows.
class FakeControlPeer : public forms::ControlPeer {
public:
    explicit FakeControlPeer(const forms::Form& form);

    std::string ReadText(const forms::Control& control) override;
    void WriteText(const forms::Control& control, std::string_view text) override;
    void BackColorChanged(const forms::Control&) override {}
    void SelectedChanged(const forms::Control&) override {}
    void EnabledChanged(const forms::Control& control) override;

    // What a user typed into a text box.
    void Type(const forms::Control& control, std::string text);
    // Whether the native control shows as enabled: as the control was when
    // the window was made, then as the form last told.
    bool ShowsEnabled(const forms::Control& control) const;

private:
    std::map<int, std::string> texts_;
    std::map<int, bool> enabled_;  // by the control's ordinal
};

class FakeWindowPeer : public forms::WindowPeer {
public:
    FakeWindowPeer(FakeServices& services, forms::Form& form, NativeHandle handle);

    NativeHandle Handle() const override { return handle_; }
    void Show() override;
    void Destroy() override;
    void CaptionChanged() override;
    void BackColorChanged() override {}
    void WindowStateChanged() override;
    void CoverOtherMonitors() override;
    void Repaint(const std::vector<forms::Rect>& areas) override { repaints.push_back(areas); }
    void TimerChanged(const forms::Timer& timer) override;
    forms::ControlPeer* Controls() override { return controls_.get(); }

    // The areas of each Repaint call, in turn.
    std::vector<std::vector<forms::Rect>> repaints;
    // Interval of each running timer by name, for the tests to read (the
    // tests fire the ticks themselves); a stopped timer is absent.
    std::map<std::string, int32_t> runningTimers;

private:
    FakeServices& services_;
    forms::Form& form_;
    NativeHandle handle_;
    std::unique_ptr<FakeControlPeer> controls_;  // for a form with native controls
};

class FakeServices : public forms::Process,
                     public forms::EventLoop,
                     public forms::SettingsStore,
                     public forms::PolicyStore,
                     public forms::RandomSource,
                     public forms::MessageBoxes,
                     public forms::WindowManager,
                     public forms::ColorChooser {
public:
    // The program takes its services as one bundle; here each is this object.
    operator forms::Services() {
        return {*this, *this, *this, *this, *this, *this, *this, *this};
    }

    // Inputs.
    std::string commandLine;
    bool prevInstance = false;
    std::map<std::string, std::string> store;  // by "app\section\key"
    // The policies set for the computer and for the user, by the same key.
    std::map<std::string, forms::PolicyValue> computerPolicies, userPolicies;
    std::deque<float> draws;                   // what Rnd returns, in turn
    // The chooser's answer for each opening: a colour, or nullopt for Cancel.
    std::deque<std::optional<velk::Color>> chooserAnswers;
    // The window that the chooser last opened over.
    NativeHandle chooserOwner = 0;
    // When set, every store read throws it: a failure the program does not
    // expect, such as memory running out.
    std::exception_ptr settingFailure;

    // What the program did.
    // Window manager steps ("Pointer hidden", "SaverRunning
    // TarnScreenSaver", "PreviewPane", "EmbedInPane"), window lifecycle ("Create
    // frmCover", "Show ...", "Destroy ...", "WindowState ...", "Caption
    // ...") and store reads and writes, in the order the program made them.
    std::vector<std::string> calls;
    std::vector<MessageBoxShown> messageBoxes;
    int cursorCount = 0;  // 0 while the pointer shows, one down for each hide
    int randomizeCount = 0;
    bool quitRequested = false;
    std::map<NativeHandle, FakeNativeWindow> windows;

    static std::string StoreKey(std::string_view app, std::string_view section,
                                std::string_view key);
    // A top-level window of another program.
    NativeHandle AddForeignWindow(std::string caption, forms::Rect client = {});
    // The same with a handle of the test's choosing.
    void AddForeignWindowAt(NativeHandle handle, std::string caption,
                            forms::Rect client = {});
    // Another program destroys the form's native window (a preview host
    // takes its pane away).
    void DestroyFromOutside(forms::Form& form);
    // The native window of a loaded (or once loaded) form.
    FakeNativeWindow& WindowOf(forms::Form& form);
    // The calls that start with the prefix, in order.
    std::vector<std::string> CallsStartingWith(std::string_view prefix) const;
    // Where a call first occurs in calls, or -1.
    int IndexOfCall(std::string_view call) const;

    // Process.
    std::string CommandLine() override { return commandLine; }
    bool PrevInstance() override { return prevInstance; }
    [[noreturn]] void EndNow(int exitCode) override { throw ProgramExit{exitCode}; }
    // Event loop: events are fired by the tests, so Run returns at once.
    std::unique_ptr<forms::WindowPeer> CreateWindowPeer(forms::Form& form) override;
    int Run() override { return 0; }
    void Quit(int) override { quitRequested = true; }
    // Settings store.
    std::string GetSetting(std::string_view app, std::string_view section,
                           std::string_view key, std::string_view defaultText) override;
    void SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                     std::string_view value) override;
    // Policies.
    forms::PolicyValue GetPolicy(forms::PolicyScope scope, std::string_view app,
                                 std::string_view section, std::string_view key) override;
    // Random numbers.
    void Randomize() override { ++randomizeCount; }
    float Rnd() override;
    // Message boxes.
    void ShowMessage(std::string_view text, std::string_view title,
                     forms::MessageKind kind) override;
    // Window manager.
    std::optional<forms::Rect> PreviewPane(NativeHandle host) override;
    void EmbedInPane(NativeHandle window, NativeHandle host, const forms::Rect& area) override;
    bool SaverRunning(std::string_view caption) override;
    void HidePointer(bool hidden) override;
    // Colour chooser: answers from chooserAnswers, in turn.
    bool ChooseColor(NativeHandle owner, velk::Color& color) override;

    // The number names a window that exists now.
    bool WindowExists(NativeHandle window) const;

private:
    friend class FakeWindowPeer;
    NativeHandle NewHandle();
    NativeHandle nextHandle_ = 0x1000;
};

// The fake peer of a loaded form.
FakeWindowPeer& PeerOf(forms::Form& form);
// The fake native controls of a loaded form that has any.
FakeControlPeer& ControlsOf(forms::Form& form);

}  // namespace velk::testing
