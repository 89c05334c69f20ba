#include "platform/form.h"

#include "platform/shown_images.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>


namespace velk::forms {
namespace {

std::unique_ptr<Control> MakeControl(Form& form, const ControlDesign& design, int ordinal) {
    switch (design.kind) {
    case ControlKind::Timer: return std::make_unique<Timer>(form, design, ordinal);
    case ControlKind::Image: return std::make_unique<Image>(form, design, ordinal);
    case ControlKind::Frame: return std::make_unique<Frame>(form, design, ordinal);
    case ControlKind::Label: return std::make_unique<Label>(form, design, ordinal);
    case ControlKind::TextBox: return std::make_unique<TextBox>(form, design, ordinal);
    case ControlKind::OptionButton: return std::make_unique<OptionButton>(form, design, ordinal);
    case ControlKind::CommandButton: return std::make_unique<CommandButton>(form, design, ordinal);
    case ControlKind::UpDown: return std::make_unique<UpDown>(form, design, ordinal);
    case ControlKind::ColorDialog: return std::make_unique<ColorDialog>(form, design, ordinal);
    }
    return nullptr;
}

}  // namespace

void DesignLookupFailed(const char* name, int16_t index) {
    std::fprintf(stderr, "design has no control %s(%d)\n", name, index);
    std::abort();
}

Form::Form(Runtime& runtime, const FormDesign& design)
    : runtime_(runtime),
      design_(design),
      caption_(design.caption),
      windowState_(design.windowState),
      backColor_(design.backColor) {
    int ordinal = 0;
    for (const ControlDesign& control : design.controls) {
        controls_.push_back(MakeControl(*this, control, ordinal++));
    }
}

Form::~Form() = default;

Control* Form::FindControl(const char* name, int16_t index) const {
    for (const auto& control : controls_) {
        if (control->Index() == index && std::strcmp(control->Name(), name) == 0) {
            return control.get();
        }
    }
    return nullptr;
}

void Form::Load() {
    if (loaded_) return;
    caption_ = design_.caption;
    windowState_ = design_.windowState;
    backColor_ = design_.backColor;
    for (const auto& control : controls_) control->Reset();
    ResetFields();
    if (peer_) retiredPeers_.push_back(std::move(peer_));
    peer_ = System().events.CreateWindowPeer(*this);
    // A new window paints everything it shows when it first appears.
    ImagesOnScreen(onScreen_);
    imagesChanged_ = false;
    loaded_ = true;
    eventsOpen_ = false;
    runtime_.NoteFormLoaded();
    for (const auto& control : controls_) {
        if (auto* timer = dynamic_cast<Timer*>(control.get()); timer && timer->Running()) {
            peer_->TimerChanged(*timer);
        }
    }
    AsOneEvent([&] { Form_Load(); });
    eventsOpen_ = true;
}

void Form::Show() {
    Load();
    peer_->Show();
}

void Form::Unload() {
    if (!loaded_) return;
    int16_t cancel = 0;
    Form_Unload(cancel);
    if (cancel != 0) return;
    FinishUnload(true);
}

void Form::FinishUnload(bool destroyNative) {
    loaded_ = false;
    eventsOpen_ = false;
    // The peer may be the caller (a handler runs inside its window
    // procedure), so it is kept until the form is loaded again or goes away.
    if (destroyNative) peer_->Destroy();
    runtime_.NoteFormUnloaded();
}

void Form::SetCaption(std::string caption) {
    Load();
    caption_ = std::move(caption);
    peer_->CaptionChanged();
}

void Form::SetWindowState(WindowState state) {
    Load();
    windowState_ = state;
    peer_->WindowStateChanged();
}

void Form::SetBackColor(Color color) {
    Load();
    backColor_ = color;
    peer_->BackColorChanged();
}

NativeHandle Form::hWnd() {
    Load();
    return peer_->Handle();
}

void Form::CoverOtherMonitors() {
    Load();
    peer_->CoverOtherMonitors();
}

template <class Step>
void Form::AsOneEvent(Step&& step) {
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    };
    {
        const Depth inside(eventDepth_);
        step();
    }
    if (eventDepth_ == 0) RepaintChanges();
}

void Form::ImagesOnScreen(std::vector<ImageOnScreen>& images) {
    images.assign(controls_.size(), ImageOnScreen{});
    ShownImages(controls_, shownScratch_);
    for (const ShownImage& shown : shownScratch_) {
        images[static_cast<size_t>(shown.image->Ordinal())] = {true, shown.image->Stretch(),
                                                                shown.bounds};
    }
}

void Form::ImageChanged() {
    imagesChanged_ = true;
    if (eventDepth_ == 0) RepaintChanges();
}

void Form::RepaintChanges() {
    if (!imagesChanged_ || !loaded_) return;
    imagesChanged_ = false;
    // In buffers kept by the form: a tick allocates nothing here. The areas
    // are handed on in a buffer of their own, so that a repaint that changes
    // an image again cannot overwrite them while the peer reads them.
    ImagesOnScreen(nowScratch_);
    onScreen_.swap(nowScratch_);
    std::vector<Rect> areas;
    areas.swap(areasScratch_);
    NetChange(nowScratch_, onScreen_, areas);
    if (!areas.empty()) peer_->Repaint(areas);
    areasScratch_.swap(areas);
}

template <class Handler>
void Form::Dispatch(Handler&& handler) {
    if (!loaded_ || !eventsOpen_) return;
    AsOneEvent([&] { runtime_.Guard(handler); });
}

void Form::RaiseClick() { Dispatch([&] { Form_Click(); }); }
void Form::RaiseDblClick() { Dispatch([&] { Form_DblClick(); }); }
void Form::RaiseKeyDown(int16_t keyCode, int16_t shift) {
    Dispatch([&] { Form_KeyDown(keyCode, shift); });
}
void Form::RaiseKeyPress(int16_t keyAscii) { Dispatch([&] { Form_KeyPress(keyAscii); }); }
void Form::RaiseMouseDown(int16_t button, int16_t shift, float x, float y) {
    Dispatch([&] { Form_MouseDown(button, shift, x, y); });
}
void Form::RaiseMouseMove(int16_t button, int16_t shift, float x, float y) {
    Dispatch([&] { Form_MouseMove(button, shift, x, y); });
}
void Form::RaiseResize() { Dispatch([&] { Form_Resize(); }); }

// A disabled control takes no input, whatever the backend delivers.
void Form::RaiseControlClick(Control& control) {
    if (!control.Enabled()) return;
    Dispatch([&] {
        if (auto* option = dynamic_cast<OptionButton*>(&control)) option->SetValue(true);
        if (control.onClick) control.onClick();
    });
}

void Form::RaiseTimer(Timer& timer) {
    Dispatch([&] {
        if (timer.Running() && timer.onTick) timer.onTick();
    });
}

void Form::RaiseTimer(int32_t timerId) {
    if (timerId < 1 || static_cast<size_t>(timerId) > controls_.size()) return;
    if (auto* timer = dynamic_cast<Timer*>(controls_[static_cast<size_t>(timerId - 1)].get())) {
        RaiseTimer(*timer);
    }
}

void Form::RaiseCloseRequest() {
    Dispatch([&] { Unload(); });
}

void Form::NativeWindowDestroyed() {
    if (!loaded_) return;
    runtime_.Guard([&] {
        int16_t cancel = 0;
        Form_Unload(cancel);  // the window is gone: a cancel cannot keep it
    });
    FinishUnload(false);
}

}  // namespace velk::forms
