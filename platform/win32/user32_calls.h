// The window manager's steps that the program asks for, each made of the
// user32 calls that Windows' own screen savers make for it, in their
// 8-bit-text variants where there is a choice.
#pragma once

#include "platform/window_manager.h"

namespace velk::win32 {

class Win32WindowManager final : public forms::WindowManager {
public:
    std::optional<forms::Rect> PreviewPane(forms::NativeHandle host) override;
    void EmbedInPane(forms::NativeHandle window, forms::NativeHandle host,
                     const forms::Rect& area) override;
    bool SaverRunning(std::string_view caption) override;
    void HidePointer(bool hidden) override;
};

}  // namespace velk::win32
