// The design of a small form for a test of the forms layer: borderless,
// in pixels, at the screen's corner, with the controls the test needs.
#pragma once

#include <span>

#include "platform/design.h"

namespace velk::test_support {

constexpr forms::FormDesign PixelFormDesign(const char* name, const char* caption, int width,
                                            int height,
                                            std::span<const forms::ControlDesign> controls,
                                            bool systemBackColor = true) {
    return forms::FormDesign{
        .name = name,
        .caption = caption,
        .border = forms::BorderStyle::None,
        .windowState = forms::WindowState::Normal,
        .unit = forms::Unit::Pixel,
        .systemBackColor = systemBackColor,
        .backColor = 0,
        .left = 0,
        .top = 0,
        .clientWidth = width,
        .clientHeight = height,
        .hasIcon = false,
        .controls = controls,
    };
}

}  // namespace velk::test_support
