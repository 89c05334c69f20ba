#include "platform/testing/fake_services.h"

#include <stdexcept>

#include "platform/controls_layout.h"

namespace velk::testing {

FakeWindowPeer::FakeWindowPeer(FakeServices& services, forms::Form& form, NativeHandle handle)
    : services_(services),
      form_(form),
      handle_(handle),
      controls_(forms::HasNativeControls(form.Design()) ? std::make_unique<FakeControlPeer>(form)
                                                        : nullptr) {}

void FakeWindowPeer::Show() {
    services_.calls.push_back(std::string("Show ") + form_.Design().name);
    services_.windows[handle_].visible = true;
}

void FakeWindowPeer::Destroy() {
    services_.calls.push_back(std::string("Destroy ") + form_.Design().name);
    services_.windows[handle_].destroyed = true;
    services_.windows[handle_].visible = false;
    runningTimers.clear();
}

void FakeWindowPeer::CaptionChanged() {
    services_.calls.push_back(std::string("Caption ") + form_.Design().name + "=" + form_.Caption());
    services_.windows[handle_].caption = form_.Caption();
}

void FakeWindowPeer::WindowStateChanged() {
    services_.calls.push_back(std::string("WindowState ") + form_.Design().name + " " +
                              std::to_string(static_cast<int>(form_.GetWindowState())));
}

void FakeWindowPeer::CoverOtherMonitors() {
    services_.calls.push_back(std::string("CoverOtherMonitors ") + form_.Design().name);
}

void FakeWindowPeer::TimerChanged(const forms::Timer& timer) {
    if (timer.Running()) {
        runningTimers[timer.Name()] = timer.Interval();
    } else {
        runningTimers.erase(timer.Name());
    }
}

FakeControlPeer::FakeControlPeer(const forms::Form& form) {
    for (const auto& control : form.Controls()) enabled_[control->Ordinal()] = control->Enabled();
}

std::string FakeControlPeer::ReadText(const forms::Control& control) {
    return texts_[control.Ordinal()];
}

void FakeControlPeer::WriteText(const forms::Control& control, std::string_view text) {
    texts_[control.Ordinal()] = std::string(text);
}

void FakeControlPeer::EnabledChanged(const forms::Control& control) {
    enabled_[control.Ordinal()] = control.Enabled();
}

bool FakeControlPeer::ShowsEnabled(const forms::Control& control) const {
    return enabled_.at(control.Ordinal());
}

void FakeControlPeer::Type(const forms::Control& control, std::string text) {
    texts_[control.Ordinal()] = std::move(text);
}

std::string FakeServices::StoreKey(std::string_view app, std::string_view section,
                                   std::string_view key) {
    return std::string(app) + "\\" + std::string(section) + "\\" + std::string(key);
}

NativeHandle FakeServices::NewHandle() { return nextHandle_ += 4; }

NativeHandle FakeServices::AddForeignWindow(std::string caption, forms::Rect client) {
    const NativeHandle handle = NewHandle();
    AddForeignWindowAt(handle, std::move(caption), client);
    return handle;
}

void FakeServices::AddForeignWindowAt(NativeHandle handle, std::string caption,
                                      forms::Rect client) {
    FakeNativeWindow& window = windows[handle];
    window.caption = std::move(caption);
    window.client = client;
    window.visible = true;
}

void FakeServices::DestroyFromOutside(forms::Form& form) {
    FakeNativeWindow& window = WindowOf(form);
    window.destroyed = true;
    window.visible = false;
    PeerOf(form).runningTimers.clear();
    form.NativeWindowDestroyed();
}

FakeNativeWindow& FakeServices::WindowOf(forms::Form& form) {
    return windows.at(PeerOf(form).Handle());
}

std::vector<std::string> FakeServices::CallsStartingWith(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : calls) {
        if (call.starts_with(prefix)) found.push_back(call);
    }
    return found;
}

int FakeServices::IndexOfCall(std::string_view call) const {
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i] == call) return static_cast<int>(i);
    }
    return -1;
}

std::unique_ptr<forms::WindowPeer> FakeServices::CreateWindowPeer(forms::Form& form) {
    const NativeHandle handle = NewHandle();
    calls.push_back(std::string("Create ") + form.Design().name);
    FakeNativeWindow& window = windows[handle];
    window.caption = form.Caption();
    window.framed = form.Design().border != forms::BorderStyle::None;
    return std::make_unique<FakeWindowPeer>(*this, form, handle);
}

std::string FakeServices::GetSetting(std::string_view app, std::string_view section,
                                     std::string_view key, std::string_view defaultText) {
    calls.push_back("GetSetting " + std::string(key));
    if (settingFailure) std::rethrow_exception(settingFailure);
    const auto found = store.find(StoreKey(app, section, key));
    return found == store.end() ? std::string(defaultText) : found->second;
}

void FakeServices::SaveSetting(std::string_view app, std::string_view section,
                               std::string_view key, std::string_view value) {
    store[StoreKey(app, section, key)] = std::string(value);
    calls.push_back("SaveSetting " + std::string(key) + "=" + std::string(value));
}

forms::PolicyValue FakeServices::GetPolicy(forms::PolicyScope scope, std::string_view app,
                                           std::string_view section, std::string_view key) {
    const auto& policies = scope == forms::PolicyScope::Computer ? computerPolicies : userPolicies;
    const auto found = policies.find(StoreKey(app, section, key));
    return found == policies.end() ? forms::PolicyValue{} : found->second;
}

void FakeServices::ShowMessage(std::string_view text, std::string_view title,
                               forms::MessageKind kind) {
    messageBoxes.push_back({std::string(text), kind, std::string(title)});
}

float FakeServices::Rnd() {
    if (draws.empty()) throw std::logic_error("random draw not scripted");
    const float r = draws.front();
    draws.pop_front();
    return r;
}

bool FakeServices::WindowExists(NativeHandle window) const {
    const auto found = windows.find(window);
    return found != windows.end() && !found->second.destroyed;
}

std::optional<forms::Rect> FakeServices::PreviewPane(NativeHandle host) {
    calls.push_back("PreviewPane");
    if (!WindowExists(host)) return std::nullopt;
    return windows[host].client;
}

void FakeServices::EmbedInPane(NativeHandle window, NativeHandle host, const forms::Rect& area) {
    calls.push_back("EmbedInPane");
    if (!WindowExists(window)) return;
    FakeNativeWindow& w = windows[window];
    w.parent = host;
    w.x = area.left;
    w.y = area.top;
    w.width = area.Width();
    w.height = area.Height();
    w.visible = true;
}

bool FakeServices::SaverRunning(std::string_view caption) {
    calls.push_back("SaverRunning " + std::string(caption));
    for (const auto& [handle, window] : windows) {
        if (!window.destroyed && window.parent == 0 && window.caption == caption) return true;
    }
    return false;
}

void FakeServices::HidePointer(bool hidden) {
    calls.push_back(hidden ? "Pointer hidden" : "Pointer shown");
    cursorCount += hidden ? -1 : 1;
}

bool FakeServices::ChooseColor(NativeHandle owner, velk::Color& color) {
    if (chooserAnswers.empty()) throw std::logic_error("colour chooser not scripted");
    const std::optional<velk::Color> answer = chooserAnswers.front();
    chooserAnswers.pop_front();
    calls.push_back("ChooseColor");
    chooserOwner = owner;
    if (!answer) return false;
    color = *answer;
    return true;
}

FakeWindowPeer& PeerOf(forms::Form& form) {
    auto* peer = dynamic_cast<FakeWindowPeer*>(form.Peer());
    if (peer == nullptr) throw std::logic_error("form has no fake peer");
    return *peer;
}

FakeControlPeer& ControlsOf(forms::Form& form) {
    auto* controls = dynamic_cast<FakeControlPeer*>(PeerOf(form).Controls());
    if (controls == nullptr) throw std::logic_error("form has no fake controls");
    return *controls;
}

}  // namespace velk::testing
