// Windows test support: the settings dialog's controls, found the way a user
// sees them (by kind and caption) in the real dialog of "Velk.scr /c".
// Every test that works the dialog finds its controls here.
//
//   kConfigCaption, kAboutCaption, kChooserCaption
//                            the captions of the dialog, the About box and
//                            the colour chooser
//   ConfigDialog             the dialog's window and controls: the buttons by
//                            caption, the duration box as the one the arrows
//                            drive, the colour swatch as the other text box
//   FindConfigControls(window, dialog)
//                            fills `dialog` from the dialog's window; fails,
//                            naming what is missing, when a control is not
//                            there
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace velk::wine {

inline constexpr const char* kConfigCaption = "Velk Screensaver Configuration";
inline constexpr const char* kAboutCaption = "About Velk Screensaver";
inline constexpr const char* kChooserCaption = "Color";

struct ConfigDialog {
    HWND window = nullptr;
    HWND ok = nullptr;
    HWND cancel = nullptr;
    HWND about = nullptr;
    HWND color = nullptr;      // "..."
    HWND time = nullptr;       // txtTime
    HWND swatch = nullptr;     // txtBgColor
    HWND arrows = nullptr;     // UpDown1
    HWND random = nullptr;     // "Random Order"
    HWND sameOrder = nullptr;  // "In the same Order"
    HWND durationLabel = nullptr;

    // The control's name in the design ("cmdOk", "txtTime", ...), or its
    // class and caption for a window that is none of the above.
    std::string NameOf(HWND control) const;
};

::testing::AssertionResult FindConfigControls(HWND window, ConfigDialog& dialog);

}  // namespace velk::wine
