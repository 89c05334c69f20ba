// The fixture of the settings dialog's Windows tests: it stores settings in
// the registry, runs "Velk.scr /c", finds the dialog and its controls the way
// a user sees them (by kind and caption), and works them with real input on
// the test display: pointer clicks and key presses through xdotool.
//
//   class MyTest : public ConfigDialogTest {};
//   TEST_F(MyTest, Something) {
//       Store({{"ImageDuration", "7"}});
//       OpenDialog();
//       ClickOn(dialog.ok);
//       ASSERT_TRUE(WaitForDialogToEnd());
//   }
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/wine/support/dialog_finder.h"
#include "tests/wine/support/velk_test.h"

namespace velk::wine {

// One thing a user does to the dialog, for tables of cases.
struct UserStep {
    enum class Kind { Click, Keys, Type, CloseButton };
    Kind kind;
    HWND ConfigDialog::*control = nullptr;  // Click: which control
    const char* text = nullptr;             // Keys: xdotool key names; Type: the text
};

inline UserStep Click(HWND ConfigDialog::*control) {
    return {UserStep::Kind::Click, control, nullptr};
}
inline UserStep Keys(const char* keys) { return {UserStep::Kind::Keys, nullptr, keys}; }
inline UserStep TypeText(const char* text) { return {UserStep::Kind::Type, nullptr, text}; }
// A click on the close button of the dialog's title bar.
inline UserStep CloseButton() { return {UserStep::Kind::CloseButton, nullptr, nullptr}; }

class ConfigDialogTest : public VelkTest {
protected:
    void TearDown() override;

    // Writes each value with reg.exe, as a user or installer would.
    void Store(const StoredSettings& values);

    // Starts "Velk.scr /c" and waits until the dialog and all its controls
    // are there; fails the test (fatally) when they are not.
    void OpenDialog();
    bool DialogRunning() const { return velk_ != nullptr && velk_->IsRunning(); }
    // True when the process has ended within the time (the native figure,
    // scaled for the emulated file).
    bool WaitForDialogToEnd(DWORD timeoutMs = 5000);

    // Real input on the test display. Every click ends with the pointer
    // parked away from the dialog: resting on the arrows, it would make
    // them step again, and on a button it would bring up its tooltip.
    void ClickAt(POINT screenPoint);
    void ClickOn(HWND control);
    void PressKeys(const std::string& keys);  // xdotool key names: "Tab", "alt+a"
    void Type(const std::string& text);
    void ParkPointer();
    void Perform(const std::vector<UserStep>& steps);
    // A point on the title bar's close button, found by asking the window
    // what each point of its frame is.
    POINT CloseButtonPoint() const;

    // The control with the keyboard focus in the dialog's thread.
    HWND Focus() const;
    bool IsChecked(HWND option) const;
    // The swatch's colour on the screen, at its centre.
    COLORREF SwatchColor() const;
    // A visible top-level window of the program with this caption, within
    // the time (the native figure, scaled for the emulated file); nullptr
    // when none appears.
    HWND WaitForOwnWindow(const std::string& caption, DWORD timeoutMs = 5000) const;
    // Lets the program handle what it was sent, then returns.
    void Settle() const;

    // Saves the screen area of `window`, or the given area, as a PNG file
    // in the build folder's screenshot directory; true when it was written.
    static bool SavePng(HWND window, const std::string& fileName);
    static bool SavePngOf(const RECT& screenArea, const std::string& fileName);

    ConfigDialog dialog;

private:
    Process* velk_ = nullptr;
};

std::string RectText(const RECT& rect);
POINT Centre(const RECT& rect);

}  // namespace velk::wine
