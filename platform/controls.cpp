#include "platform/controls.h"

#include <cmath>

#include "platform/errors.h"
#include "platform/form.h"

namespace velk::forms {

Control::Control(Form& form, const ControlDesign& design, int ordinal)
    : form_(form),
      design_(design),
      ordinal_(ordinal),
      visible_(design.visible),
      enabled_(design.enabled) {}

WindowPeer* Control::Peer() const { return form_.IsLoaded() ? form_.Peer() : nullptr; }

ControlPeer* Control::NativePeer() const {
    WindowPeer* peer = Peer();
    return peer != nullptr ? peer->Controls() : nullptr;
}

void Control::SetVisible(bool visible) { visible_ = visible; }

void Control::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (ControlPeer* peer = NativePeer()) peer->EnabledChanged(*this);
}

void Control::Reset() {
    visible_ = design_.visible;
    enabled_ = design_.enabled;
}

void Image::Reset() {
    Control::Reset();
    stretch_ = design_.stretch;
    left_ = static_cast<float>(design_.left);
    top_ = static_cast<float>(design_.top);
}

Rect Image::Bounds() const {
    const int left = static_cast<int>(std::lround(left_));
    const int top = static_cast<int>(std::lround(top_));
    return {left, top, left + Width(), top + Height()};
}

void Image::SetVisible(bool visible) {
    if (visible == Visible()) return;
    Control::SetVisible(visible);
    form_.ImageChanged();
}

void Image::SetStretch(bool stretch) {
    if (stretch == stretch_) return;
    stretch_ = stretch;
    form_.ImageChanged();
}

void Image::Move(float left, float top) {
    if (left == left_ && top == top_) return;
    left_ = left;
    top_ = top;
    form_.ImageChanged();
}

void Image::SetLeft(float left) { Move(left, top_); }
void Image::SetTop(float top) { Move(left_, top); }

void Timer::Reset() {
    Control::Reset();
    interval_ = design_.interval;
}

void Timer::SetInterval(int32_t milliseconds) {
    if (milliseconds < 0) Raise(ErrorNumber::InvalidPropertyValue);
    interval_ = milliseconds;
    if (WindowPeer* peer = Peer()) peer->TimerChanged(*this);
}

void Timer::SetEnabled(bool enabled) {
    StoreEnabled(enabled);
    if (WindowPeer* peer = Peer()) peer->TimerChanged(*this);
}

void TextBox::Reset() {
    Control::Reset();
    text_ = design_.caption ? design_.caption : "";
    backColor_ = 0;
    hasBackColor_ = false;
}

std::string TextBox::Text() const {
    if (ControlPeer* peer = NativePeer()) return peer->ReadText(*this);
    return text_;
}

void TextBox::SetText(std::string text) {
    text_ = std::move(text);
    if (ControlPeer* peer = NativePeer()) peer->WriteText(*this, text_);
}

void TextBox::SetBackColor(Color color) {
    backColor_ = color;
    hasBackColor_ = true;
    if (ControlPeer* peer = NativePeer()) peer->BackColorChanged(*this);
}

void OptionButton::Reset() {
    Control::Reset();
    value_ = design_.selected;
}

void OptionButton::SetValue(bool selected) {
    if (selected) {
        for (const auto& other : form_.Controls()) {
            auto* option = dynamic_cast<OptionButton*>(other.get());
            if (option == nullptr || option == this || !option->value_) continue;
            if (!SameContainer(option->Design(), design_)) continue;
            option->value_ = false;
            if (ControlPeer* peer = NativePeer()) peer->SelectedChanged(*option);
        }
    }
    value_ = selected;
    if (ControlPeer* peer = NativePeer()) peer->SelectedChanged(*this);
}

void ColorDialog::Reset() {
    Control::Reset();
    color_ = 0;
}

void ColorDialog::ShowColor() {
    WindowPeer* peer = Peer();
    if (peer == nullptr) return;
    Color chosen = color_;
    if (form_.System().colors.ChooseColor(peer->Handle(), chosen)) color_ = chosen;
}

}  // namespace velk::forms
