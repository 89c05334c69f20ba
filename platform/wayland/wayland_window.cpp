#include "platform/wayland/wayland_window.h"

#include <linux/input-event-codes.h>

#include <algorithm>
#include <iterator>

#include "platform/linux/form_timers.h"
#include "platform/shown_images.h"
#include "platform/wayland/wayland_event_loop.h"

namespace velk::wayland {
namespace {

// The form's colour, 0x00BBGGRR, as the 0x00RRGGBB a buffer holds.
uint32_t Rrggbb(Color color) {
    const auto value = static_cast<uint32_t>(color);
    return (value & 0xFF) << 16 | (value & 0xFF00) | (value >> 16 & 0xFF);
}

// An evdev button as the form's events count buttons.
int16_t ButtonOf(uint32_t button) {
    switch (button) {
    case BTN_LEFT: return forms::kLeftButton;
    case BTN_RIGHT: return forms::kRightButton;
    case BTN_MIDDLE: return forms::kMiddleButton;
    default: return 0;  // extra buttons
    }
}

}  // namespace

WaylandWindow::WaylandWindow(WaylandEventLoop& loop, forms::Form& form)
    : loop_(loop),
      form_(form) {
    loop_.Add(*this);
}

WaylandWindow::~WaylandWindow() {
    Destroy();
    loop_.Remove(*this);
}

// No other program can name it; the number only tells the program's own
// windows apart.
forms::NativeHandle WaylandWindow::Handle() const {
    return reinterpret_cast<forms::NativeHandle>(this);
}

void WaylandWindow::Show() {
    if (!alive_) return;
    shown_ = true;
    CoverOutputs();
}

void WaylandWindow::CoverOtherMonitors() {
    if (!alive_) return;
    coversOthers_ = true;
    CoverOutputs();
}

void WaylandWindow::Destroy() {
    if (!alive_) return;
    alive_ = false;
    shown_ = false;
    linux_common::StopFormTimers(loop_.Timers(), form_);
    images_.clear();
    imagesCover_ = nullptr;
    for (const auto& [output, cover] : covers_) loop_.Forget(cover->Surface());
    covers_.clear();
}

void WaylandWindow::BackColorChanged() {
    if (!background_) return;  // made with the first cover, in the colour then in force
    auto background =
        std::make_unique<ColourBuffer>(loop_.Compositor().Shm(), Rrggbb(form_.BackColor()));
    for (const auto& [output, cover] : covers_) cover->SetBackground(*background);
    background_ = std::move(background);
}

void WaylandWindow::Repaint(const std::vector<forms::Rect>&) { ShowImages(); }

void WaylandWindow::TimerChanged(const forms::Timer& timer) {
    if (alive_) linux_common::SetFormTimer(loop_.Timers(), form_, timer);
}

std::optional<OutputPlace> WaylandWindow::PlaceOf(wl_surface* surface) const {
    for (const auto& [output, cover] : covers_) {
        if (cover->Surface() == surface) return output->Place();
    }
    return std::nullopt;
}

void WaylandWindow::OutputAdded(Output&) { CoverOutputs(); }

void WaylandWindow::OutputRemoved(Output& output) {
    closed_.erase(&output);
    const auto found = covers_.find(&output);
    if (found != covers_.end()) Uncover(*found->second);
}

// The saver's window covers the design's output; with CoverOtherMonitors,
// every output, from the moment it is announced: its surface is made before
// the output has described itself, so that the description and the first
// configure come in one answer. Which cover carries the design is known
// once the outputs are described (ShowImages). A window that is not shown
// covers nothing: its form is only loaded.
void WaylandWindow::CoverOutputs() {
    if (!shown_) return;
    Connection& compositor = loop_.Compositor();
    Output* design = compositor.DesignOutput();
    for (Output* output : compositor.AnnouncedOutputs()) {
        if (covers_.contains(output) || closed_.contains(output)) continue;
        if (output != design && !coversOthers_) continue;
        if (!background_) {
            background_ = std::make_unique<ColourBuffer>(compositor.Shm(), Rrggbb(form_.BackColor()));
        }
        auto cover = std::make_unique<CoverSurface>(compositor, *output, *background_,
                                                    loop_.Shell(),
                                                    [this](CoverSurface& closed) {
                                                        closed_.insert(&closed.CoveredOutput());
                                                        Uncover(closed);
                                                    });
        cover->OnConfigured([this](CoverSurface& configured) { Configured(configured); });
        covers_.emplace(output, std::move(cover));
    }
    ShowImages();
}

// The compositor closed a cover, or its output went: that output alone is
// uncovered; the design moves to another output if it was there.
void WaylandWindow::Uncover(CoverSurface& cover) {
    if (imagesCover_ == &cover) {
        images_.clear();
        imagesCover_ = nullptr;
    }
    loop_.Forget(cover.Surface());
    covers_.erase(&cover.CoveredOutput());
    CoverOutputs();
}

void WaylandWindow::Configured(CoverSurface& cover) {
    if (&cover != DesignCover()) return;
    // The background is sent at once: the pictures may first have to be
    // decoded, and the output is covered meanwhile.
    wl_display_flush(loop_.Compositor().Display());
    ShowImages();
    if (cover.Width() == width_ && cover.Height() == height_) return;
    width_ = cover.Width();
    height_ = cover.Height();
    form_.RaiseResize();
}

CoverSurface* WaylandWindow::DesignCover() const {
    Output* design = loop_.Compositor().DesignOutput();
    const auto found = design ? covers_.find(design) : covers_.end();
    return found == covers_.end() ? nullptr : found->second.get();
}

// Each visible image with a picture shows on its own sub-surface, stacked
// in the order of the form's controls (ShownImages), later ones above.
// Sub-surfaces are made the first time their image shows and then only
// moved, shown and hidden, all with one commit of the cover; a change of
// the design's cover or of its scale makes them anew.
void WaylandWindow::ShowImages() {
    CoverSurface* cover = DesignCover();
    const int32_t scale = cover ? std::max(1, cover->CoveredOutput().Scale()) : 0;
    if (cover != imagesCover_ || scale != imagesScale_) {
        images_.clear();
        imagesCover_ = cover;
        imagesScale_ = scale;
    }
    // Until the compositor has configured the cover and it shows the
    // background, nothing is made for it: the background is the first
    // frame, as on the other systems, and the pictures follow.
    if (cover == nullptr || !cover->Shown()) return;
    forms::ShownImages(form_.Controls(), shownImages_);
    const std::vector<forms::ShownImage>& shown = shownImages_;
    for (auto& [ordinal, picture] : images_) {
        const bool visible = std::any_of(shown.begin(), shown.end(), [&](const auto& now) {
            return now.image->Ordinal() == ordinal;
        });
        if (!visible) picture->Hide();
    }
    form_.ProgramRuntime().Guard([&] {
        for (const forms::ShownImage& now : shown) {
            if (now.picture == nullptr) continue;
            const int ordinal = now.image->Ordinal();
            auto found = images_.find(ordinal);
            if (found == images_.end()) {
                auto made = std::make_unique<SubPicture>(
                    loop_.Compositor().Compositor(), loop_.Compositor().Subcompositor(),
                    cover->Surface(), Picture(now.picture, scale));
                // Just above the nearest image before it in the controls'
                // order that has a sub-surface, shown or not; else at the
                // bottom.
                const auto next = images_.lower_bound(ordinal);
                made->PlaceAbove(next == images_.begin() ? cover->Surface()
                                                         : std::prev(next)->second->Surface());
                found = images_.emplace(ordinal, std::move(made)).first;
            }
            SubPicture& picture = *found->second;
            picture.Place(now.bounds.left, now.bounds.top);
            picture.Show();
        }
    });
    // Places and showings apply with the cover's commit.
    cover->Commit();
}

const PictureBuffer& WaylandWindow::Picture(const std::string& name, int32_t scale) {
    auto found = pictures_.find(scale);
    if (found == pictures_.end()) {
        wl_shm* shm = loop_.Compositor().Shm();
        found = pictures_
                    .try_emplace(scale,
                                 [shm, scale](const std::string& named) {
                                     return std::make_unique<PictureBuffer>(shm, named, scale);
                                 })
                    .first;
    }
    return found->second.Get(name);
}

void WaylandWindow::PointerMoved(LayoutPoint point) {
    pointer_ = point;
    CoverSurface* cover = DesignCover();
    if (cover == nullptr) return;
    const OutputPlace& origin = cover->CoveredOutput().Place();
    form_.RaiseMouseMove(0, 0, static_cast<float>(point.x - origin.x),
                         static_cast<float>(point.y - origin.y));
}

void WaylandWindow::ButtonPressed(uint32_t button) {
    CoverSurface* cover = DesignCover();
    const OutputPlace origin = cover ? cover->CoveredOutput().Place() : OutputPlace{};
    form_.RaiseMouseDown(ButtonOf(button), 0, static_cast<float>(pointer_.x - origin.x),
                         static_cast<float>(pointer_.y - origin.y));
}

// A scroll ends the saver as a button does; the form counts the wheel as a
// button press of no button.
void WaylandWindow::Scrolled() { ButtonPressed(0); }

void WaylandWindow::KeyPressed(int16_t keyCode) { form_.RaiseKeyDown(keyCode, 0); }

}  // namespace velk::wayland
