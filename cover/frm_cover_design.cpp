#include "cover/frm_cover_design.h"

namespace velk {
namespace {

using forms::ControlDesign;
using forms::ControlKind;

// Positions and sizes in pixels. Every image is exactly the size of its
// picture, so a picture shows unscaled even with stretching on. The
// photographs all lie at 10, 10; the window hides them before it is shown.
constexpr ControlDesign kControls[] = {
    {.name = "Timer1", .kind = ControlKind::Timer, .interval = 8000},
    {.name = "tmrMoveBalls", .kind = ControlKind::Timer, .interval = 0},
    {.name = "Image1", .kind = ControlKind::Image, .index = 9, .left = 10, .top = 10, .width = 155, .height = 244, .picture = "PHOTO9"},
    {.name = "Image1", .kind = ControlKind::Image, .index = 7, .left = 10, .top = 10, .width = 300, .height = 300, .picture = "PHOTO7"},
    {.name = "Image1", .kind = ControlKind::Image, .index = 6, .left = 10, .top = 10, .width = 300, .height = 300, .picture = "PHOTO6"},
    {.name = "Image1", .kind = ControlKind::Image, .index = 5, .left = 10, .top = 10, .width = 214, .height = 300, .picture = "PHOTO5"},
    {.name = "Image1", .kind = ControlKind::Image, .index = 4, .left = 10, .top = 10, .width = 262, .height = 210, .picture = "PHOTO4"},
    {.name = "Image1", .kind = ControlKind::Image, .index = 3, .left = 10, .top = 10, .width = 325, .height = 227, .picture = "PHOTO3"},
    {.name = "Image1", .kind = ControlKind::Image, .index = 2, .left = 10, .top = 10, .width = 220, .height = 164, .picture = "PHOTO2"},
    {.name = "Image1", .kind = ControlKind::Image, .index = 1, .left = 10, .top = 10, .width = 321, .height = 241, .picture = "PHOTO1"},
    {.name = "imgLogo", .kind = ControlKind::Image, .left = 448, .top = 8, .width = 312, .height = 24, .picture = "LOGO"},
    {.name = "Image1", .kind = ControlKind::Image, .index = 8, .left = 10, .top = 10, .width = 240, .height = 166, .picture = "PHOTO8"},
};

}  // namespace

const forms::FormDesign kFrmCoverDesign = {
    .name = "frmCover",
    .caption = "",
    .border = forms::BorderStyle::None,
    .windowState = forms::WindowState::Maximized,
    .unit = forms::Unit::Pixel,
    .systemBackColor = false,
    .backColor = 0,
    .left = 2010,
    .top = 2430,
    .clientWidth = 775,
    .clientHeight = 444,
    .hasIcon = false,
    // The saver hides the pointer; with no pointer of its own the window
    // gives it back at once when the saver ends, without a new shape.
    .pointer = forms::Pointer::None,
    .controls = kControls,
};

}  // namespace velk
