// A window of the program, built from its design table. A form is loaded at
// its first use (a property write, Load or Show): the controls take their
// design values, the backend creates the native window, and Form_Load runs
// before the operation goes on. Unload runs Form_Unload and destroys the
// window with its controls and timers.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/controls.h"
#include "platform/design.h"
#include "platform/errors.h"
#include "platform/repaint.h"
#include "platform/runtime.h"
#include "platform/services.h"
#include "platform/shown_images.h"
#include "platform/window_peer.h"

namespace velk::forms {

class Form;

// The codes of the input events (Form::Raise...).
inline constexpr int16_t kLeftButton = 1;
inline constexpr int16_t kRightButton = 2;
inline constexpr int16_t kMiddleButton = 4;
inline constexpr int16_t kShiftMask = 1;
inline constexpr int16_t kCtrlMask = 2;
inline constexpr int16_t kAltMask = 4;
inline constexpr int16_t kKeyBack = 8;
inline constexpr int16_t kKeyTab = 9;
inline constexpr int16_t kKeyReturn = 13;
inline constexpr int16_t kKeyShift = 16;
inline constexpr int16_t kKeyControl = 17;
inline constexpr int16_t kKeyAlt = 18;
inline constexpr int16_t kKeyEscape = 27;
inline constexpr int16_t kKeySpace = 32;

// A design lookup by a name the design lacks: a programming error.
[[noreturn]] void DesignLookupFailed(const char* name, int16_t index);

// Elements of a control array by their 16-bit index; an index without an
// element raises SubscriptOutOfRange. A form's controls are made with the
// form and never change, so the elements are looked up once, when the array
// is made, and a handler that walks the array at every tick finds each by
// its index alone.
template <class T>
class ControlArray {
public:
    ControlArray(Form& form, const char* name);
    T& operator()(int16_t index) const;

private:
    std::vector<T*> byIndex_;  // null where the array has no element
};

class Form {
public:
    Form(Runtime& runtime, const FormDesign& design);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Lifecycle.
    void Load();  // does nothing when the form is loaded already
    void Show();  // modeless, without an owner; loads the form first
    void Unload();
    bool IsLoaded() const { return loaded_; }

    // Properties. A write loads the form first.
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    WindowState GetWindowState() const { return windowState_; }
    void SetWindowState(WindowState state);
    Color BackColor() const { return backColor_; }
    void SetBackColor(Color color);
    NativeHandle hWnd();  // loads the form first

    // The saver's cover of the whole desktop: every monitor but the primary,
    // which the form's window covers itself, gets a plain window of the
    // form's background colour; input there counts as the form's own.
    // Loads the form first.
    void CoverOtherMonitors();

    const FormDesign& Design() const { return design_; }
    const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
    WindowPeer* Peer() const { return peer_.get(); }
    Runtime& ProgramRuntime() const { return runtime_; }
    // The services of the platform that the form runs on.
    const Services& System() const { return runtime_.System(); }

    // Controls by name, looked up once; a missing name is a programming
    // error and aborts.
    template <class T>
    T& Find(const char* name, int16_t index = kNoIndex);
    Control* FindControl(const char* name, int16_t index) const;

    // Events, raised by the backend, one at a time. An error that a handler
    // leaves unhandled is reported and ends the program.
    //
    // The codes are the same in every backend:
    // - button: kLeftButton, kRightButton, kMiddleButton; MouseMove gives
    //   the buttons held down, or-ed together, MouseDown the one pressed
    //   (0 for a wheel or an extra button).
    // - shift: kShiftMask, kCtrlMask, kAltMask, or-ed together: the keys
    //   held down when the event happened.
    // - keyCode: the virtual-key number of the key as Windows numbers them
    //   (kKeyA..kKeyZ are 'A'..'Z', digits '0'..'9', and kKeyBack, kKeyTab,
    //   kKeyReturn, kKeyShift, kKeyControl, kKeyAlt, kKeyEscape, kKeySpace);
    //   a backend that cannot name a key gives 0, which still counts as a key.
    // - keyAscii: the character that the key typed, as its 8-bit code.
    // - x and y: from the window's top-left corner, in the form's unit, also
    //   for input that a monitor cover receives.
    //
    // Which backend raises what:
    // | event | Win32 | X11 | test |
    // |---|---|---|---|
    // | MouseMove, MouseDown, KeyDown | yes (held back while a message box is open) | yes, the saver's window and its covers; never a window inside another program's | fired by the tests |
    // | Click, DblClick, KeyPress | yes | no | fired by the tests |
    // | Resize | yes | yes (the window follows its parent) | fired by the tests |
    // | ControlClick, CloseRequest | yes (the dialog) | no (no dialog) | fired by the tests |
    // | Timer | each running timer, every Interval() ms | the same | fired by the tests |
    // | NativeWindowDestroyed | a window destroyed from outside | the same | DestroyFromOutside |
    // The Win32 backend also gives the first pointer position when the
    // saver's window appears under the pointer; X11 reports it itself, as a
    // MouseMove, once the window is shown.
    void RaiseClick();
    void RaiseDblClick();
    void RaiseKeyDown(int16_t keyCode, int16_t shift);
    void RaiseKeyPress(int16_t keyAscii);
    void RaiseMouseDown(int16_t button, int16_t shift, float x, float y);
    void RaiseMouseMove(int16_t button, int16_t shift, float x, float y);
    void RaiseResize();
    void RaiseControlClick(Control& control);  // command and option buttons
    void RaiseTimer(Timer& timer);
    // A tick of the timer with this Timer::Id(); an id that names no timer
    // of the form is ignored.
    void RaiseTimer(int32_t timerId);
    void RaiseCloseRequest();  // the window's own close button
    // The native window was destroyed from outside (a preview host took its
    // pane away): the form counts as unloaded.
    void NativeWindowDestroyed();

    // An image's visibility, place or stretching changed. Inside an event
    // the repaint waits until the event is done, so that the window paints
    // only the net change of the whole event, once; outside one it goes to
    // the peer at once.
    void ImageChanged();

protected:
    // Per-window fields go back to zero whenever the window is created.
    virtual void ResetFields() {}

    virtual void Form_Load() {}
    virtual void Form_Unload(int16_t& cancel) { (void)cancel; }
    virtual void Form_Resize() {}
    virtual void Form_Click() {}
    virtual void Form_DblClick() {}
    virtual void Form_KeyDown(int16_t keyCode, int16_t shift) { (void)keyCode, (void)shift; }
    virtual void Form_KeyPress(int16_t keyAscii) { (void)keyAscii; }
    virtual void Form_MouseDown(int16_t button, int16_t shift, float x, float y) {
        (void)button, (void)shift, (void)x, (void)y;
    }
    virtual void Form_MouseMove(int16_t button, int16_t shift, float x, float y) {
        (void)button, (void)shift, (void)x, (void)y;
    }

private:
    template <class Handler>
    void Dispatch(Handler&& handler);
    void FinishUnload(bool destroyNative);
    // Runs a step of the program's code as one event: image changes during
    // it reach the peer as one net change when the outermost step ends.
    template <class Step>
    void AsOneEvent(Step&& step);
    void ImagesOnScreen(std::vector<ImageOnScreen>& images);
    void RepaintChanges();

    Runtime& runtime_;
    const FormDesign& design_;
    std::vector<std::unique_ptr<Control>> controls_;
    // The peer of the native window; a peer lives as long as its form, so
    // that one whose window has gone can still finish the message it was
    // handling.
    std::unique_ptr<WindowPeer> peer_;
    std::vector<std::unique_ptr<WindowPeer>> retiredPeers_;
    std::string caption_;
    WindowState windowState_;
    Color backColor_;
    bool loaded_ = false;
    bool eventsOpen_ = false;  // Form_Load has finished
    // The images as the window showed them after the last repaint, by the
    // controls' places, and whether any changed since.
    std::vector<ImageOnScreen> onScreen_;
    bool imagesChanged_ = false;
    // Buffers of RepaintChanges, kept from one event to the next.
    std::vector<ImageOnScreen> nowScratch_;
    std::vector<Rect> areasScratch_;
    std::vector<ShownImage> shownScratch_;
    int eventDepth_ = 0;  // steps of AsOneEvent running
};

template <class T>
T& Form::Find(const char* name, int16_t index) {
    auto* control = dynamic_cast<T*>(FindControl(name, index));
    if (control == nullptr) DesignLookupFailed(name, index);
    return *control;
}

template <class T>
ControlArray<T>::ControlArray(Form& form, const char* name) {
    for (const auto& control : form.Controls()) {
        const int16_t index = control->Index();
        if (index == kNoIndex || index < 0 || std::strcmp(control->Name(), name) != 0) continue;
        // The first control of a name and index is the one a lookup finds.
        if (form.FindControl(name, index) != control.get()) continue;
        if (static_cast<size_t>(index) >= byIndex_.size()) byIndex_.resize(index + size_t{1});
        byIndex_[static_cast<size_t>(index)] = dynamic_cast<T*>(control.get());
    }
}

template <class T>
T& ControlArray<T>::operator()(int16_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= byIndex_.size() ||
        byIndex_[static_cast<size_t>(index)] == nullptr) {
        Raise(ErrorNumber::SubscriptOutOfRange);
    }
    return *byIndex_[static_cast<size_t>(index)];
}

}  // namespace velk::forms
