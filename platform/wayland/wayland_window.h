// A form's native window on Wayland. Wayland has no window that a program
// places on the screen itself: a form shown as the saver covers outputs
// instead, one cover surface each (CoverSurface). The form's own window is
// the cover of the output that carries the design (the one at the layout's
// origin, where Windows has its primary monitor); its images are
// sub-surfaces there, each with its picture's buffer made once at that
// output's scale, so that a tick only moves, shows and hides them and the
// compositor recomposes. CoverOtherMonitors covers every other output with
// the background, outputs plugged in later too.
//
// Input anywhere over the covers reaches the form in its own coordinates:
// logical pixels from the top-left corner of the design's output, measured
// in the layout, so that a move across an output border counts by its real
// length.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>

#include "platform/form.h"
#include "platform/shown_images.h"
#include "platform/linux/picture_cache.h"
#include "platform/wayland/colour_buffer.h"
#include "platform/wayland/cover_surface.h"
#include "platform/wayland/picture_buffer.h"
#include "platform/wayland/sub_picture.h"
#include "platform/window_peer.h"

namespace velk::wayland {

class WaylandEventLoop;

class WaylandWindow : public forms::WindowPeer {
public:
    WaylandWindow(WaylandEventLoop& loop, forms::Form& form);
    ~WaylandWindow() override;
    WaylandWindow(const WaylandWindow&) = delete;
    WaylandWindow& operator=(const WaylandWindow&) = delete;

    forms::NativeHandle Handle() const override;
    void Show() override;
    void Destroy() override;
    void CaptionChanged() override {}
    void BackColorChanged() override;
    // Always the whole output: a cover has no other state.
    void WindowStateChanged() override {}
    void CoverOtherMonitors() override;
    void Repaint(const std::vector<forms::Rect>& areas) override;
    void TimerChanged(const forms::Timer& timer) override;

    // Shown as the saver: the seat's input reaches the form.
    bool TakesInput() const { return shown_; }
    // Where the output of this window's `surface` lies; nothing for a
    // surface that is not one of its covers.
    std::optional<OutputPlace> PlaceOf(wl_surface* surface) const;

    // What the loop hands on.
    void OutputAdded(Output& output);
    void OutputRemoved(Output& output);
    void PointerMoved(LayoutPoint point);
    void ButtonPressed(uint32_t button);
    void Scrolled();
    void KeyPressed(int16_t keyCode);

private:
    void CoverOutputs();
    void Uncover(CoverSurface& cover);
    void Configured(CoverSurface& cover);
    CoverSurface* DesignCover() const;
    // Brings the sub-surfaces in line with the form's images.
    void ShowImages();
    const PictureBuffer& Picture(const std::string& name, int32_t scale);

    WaylandEventLoop& loop_;
    forms::Form& form_;
    bool alive_ = true;
    bool shown_ = false;
    bool coversOthers_ = false;
    // Replaced on a colour change only after every cover shows the new one.
    std::unique_ptr<ColourBuffer> background_;
    // Buffers before the sub-surfaces that show them, so that they outlive
    // them; one cache for each output scale used.
    std::map<int32_t, linux_common::PictureCache<PictureBuffer>> pictures_;
    std::map<Output*, std::unique_ptr<CoverSurface>> covers_;
    // Outputs whose cover the compositor closed: not covered again while
    // they last.
    std::set<Output*> closed_;
    // The images' sub-surfaces, by the controls' ordinals (their stacking
    // order), on the cover `imagesCover_` at `imagesScale_`.
    std::map<int, std::unique_ptr<SubPicture>> images_;
    CoverSurface* imagesCover_ = nullptr;
    int32_t imagesScale_ = 0;
    int32_t width_ = 0, height_ = 0;  // the design cover's size, as the form last heard it
    LayoutPoint pointer_;             // the last pointer position seen
    // The images shown, made anew at every repaint in a buffer kept from one
    // tick to the next.
    std::vector<forms::ShownImage> shownImages_;
};

}  // namespace velk::wayland
