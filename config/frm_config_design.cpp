#include "config/frm_config_design.h"

namespace velk {
namespace {

using forms::ControlDesign;
using forms::ControlKind;

// Positions in twips within the container (the dialog or a frame), in the
// design's order; controls inside a frame follow it.
constexpr ControlDesign kControls[] = {
    {.name = "Frame3", .kind = ControlKind::Frame, .caption = "Order of Appearance of Images", .left = 120, .top = 1200, .width = 3615, .height = 735, .tabIndex = 10},
    {.name = "OptPicOrder", .kind = ControlKind::OptionButton, .index = 0, .container = "Frame3", .caption = "In the same Order", .left = 1800, .top = 360, .width = 1695, .height = 195, .tabIndex = 12},
    {.name = "OptPicOrder", .kind = ControlKind::OptionButton, .index = 1, .container = "Frame3", .caption = "Random Order", .left = 120, .top = 360, .width = 1575, .height = 195, .tabIndex = 11, .selected = true},
    {.name = "CommonDialog1", .kind = ControlKind::ColorDialog, .visible = false},
    {.name = "cmdAbout", .kind = ControlKind::CommandButton, .caption = "&About", .left = 4080, .top = 120, .width = 975, .height = 375, .tabIndex = 6, .toolTip = "About Velk Screensaver."},
    {.name = "Frame1", .kind = ControlKind::Frame, .caption = "", .left = 120, .top = 0, .width = 3615, .height = 1025, .tabIndex = 2},
    {.name = "cmdColor", .kind = ControlKind::CommandButton, .container = "Frame1", .caption = "...", .left = 2280, .top = 600, .width = 375, .height = 315, .tabIndex = 9},
    {.name = "txtBgColor", .kind = ControlKind::TextBox, .container = "Frame1", .caption = "", .left = 1920, .top = 600, .width = 375, .height = 285, .tabIndex = 8},
    {.name = "txtTime", .kind = ControlKind::TextBox, .container = "Frame1", .caption = "", .left = 1920, .top = 240, .width = 405, .height = 285, .tabIndex = 5},
    {.name = "UpDown1", .kind = ControlKind::UpDown, .container = "Frame1", .left = 2325, .top = 240, .width = 210, .height = 285, .tabIndex = 4, .buddy = "txtTime", .minValue = 0, .maxValue = 10, .increment = 1, .initialValue = 0},
    {.name = "Label2", .kind = ControlKind::Label, .container = "Frame1", .caption = "Background Color", .left = 240, .top = 600, .width = 1815, .height = 255, .tabIndex = 7},
    {.name = "Label1", .kind = ControlKind::Label, .container = "Frame1", .caption = "Display each image for                   seconds  ", .left = 240, .top = 240, .width = 3150, .height = 195, .tabIndex = 3, .autoSize = true},
    {.name = "cmdCancel", .kind = ControlKind::CommandButton, .caption = "Cancel", .left = 4080, .top = 1560, .width = 975, .height = 375, .tabIndex = 1, .toolTip = "Aborts operation and closes form."},
    {.name = "cmdOk", .kind = ControlKind::CommandButton, .caption = "OK", .left = 4080, .top = 1080, .width = 975, .height = 375, .tabIndex = 0, .isDefault = true, .toolTip = "Saves the settings."},
};

}  // namespace

const forms::FormDesign kFrmConfigDesign = {
    .name = "frmConfig",
    .caption = "Velk Screensaver Configuration",
    .border = forms::BorderStyle::Sizable,
    .windowState = forms::WindowState::Normal,
    .unit = forms::Unit::Twip,
    .systemBackColor = true,
    .backColor = 0,
    .left = 3555,
    .top = 2850,
    .clientWidth = 5235,
    .clientHeight = 2055,
    .hasIcon = true,
    .controls = kControls,
};

}  // namespace velk
