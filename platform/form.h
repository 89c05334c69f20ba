// A window of the program, built from its design table. A form is loaded at
// its first use (a property write, Load or Show): the controls take their
// design values, the backend creates the native window, and Form_Load runs
// before the operation goes on. Unload runs Form_Unload and destroys the
// window with its controls and timers.
#pragma once

#include <cstdint>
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
#include "platform/window_peer.h"

namespace velk::forms {

class Form;

// A design lookup by a name the design lacks: a programming error.
[[noreturn]] void DesignLookupFailed(const char* name, int16_t index);

// Elements of a control array by their 16-bit index; an index without an
// element raises SubscriptOutOfRange.
template <class T>
class ControlArray {
public:
    ControlArray(Form& form, const char* name) : form_(&form), name_(name) {}
    T& operator()(int16_t index) const;

private:
    Form* form_;
    const char* name_;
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

    // Events, raised by the backend. An error that a handler leaves
    // unhandled is reported and ends the program.
    void RaiseClick();
    void RaiseDblClick();
    void RaiseKeyDown(int16_t keyCode, int16_t shift);
    void RaiseKeyPress(int16_t keyAscii);
    void RaiseMouseDown(int16_t button, int16_t shift, float x, float y);
    void RaiseMouseMove(int16_t button, int16_t shift, float x, float y);
    void RaiseResize();
    void RaiseControlClick(Control& control);  // command and option buttons
    void RaiseTimer(Timer& timer);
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
    std::vector<ImageOnScreen> ImagesOnScreen() const;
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
    int eventDepth_ = 0;  // steps of AsOneEvent running
};

template <class T>
T& Form::Find(const char* name, int16_t index) {
    auto* control = dynamic_cast<T*>(FindControl(name, index));
    if (control == nullptr) DesignLookupFailed(name, index);
    return *control;
}

template <class T>
T& ControlArray<T>::operator()(int16_t index) const {
    auto* control = dynamic_cast<T*>(form_->FindControl(name_, index));
    if (control == nullptr || index == kNoIndex) Raise(ErrorNumber::SubscriptOutOfRange);
    return *control;
}

}  // namespace velk::forms
