// The "..." button opens the system's colour chooser. The swatch takes the
// chooser's colour on every return: the last confirmed colour of this run,
// or black while none has been confirmed, even when the user cancels. OK
// saves the swatch's colour; the dialog's Cancel saves nothing.
#include <windows.h>

#include <string>

#include "tests/wine/config_dialog.h"

namespace velk::wine {
namespace {

constexpr const char* kBrown = "3368601";  // 0x00336699
const StoredSettings kStored{{"ImageDuration", "7"}, {"BgColor", kBrown}, {"RandomOrder", "0"}};

class ConfigColorChooser : public ConfigDialogTest {
protected:
    // Clicks "...", then waits for the chooser to be on the screen.
    HWND OpenChooser() {
        ClickOn(dialog.color);
        const HWND chooser = WaitForOwnWindow(kChooserCaption);
        EXPECT_NE(chooser, nullptr) << "the colour chooser did not open";
        if (chooser != nullptr) {
            EXPECT_EQ(ClassName(chooser), "#32770");
            Settle();
        }
        return chooser;
    }

    // Clicks the chooser's button with that caption and waits for it to go.
    void CloseChooserWith(HWND chooser, const std::string& caption) {
        HWND button = nullptr;
        for (const HWND child : ChildWindows(chooser, "Button")) {
            if (Caption(child) == caption) button = child;
        }
        ASSERT_NE(button, nullptr) << "the chooser has no " << caption << " button";
        ClickOn(button);
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(chooser); },
                               EmulationAllowanceMs(5000)))
            << caption << " did not close the chooser";
        Settle();
    }

    // Clicks the middle of the basic colour cell of that colour: the middle
    // of all the chooser's pixels that have it.
    void PickBasicColor(HWND chooser, COLORREF color) {
        const RECT area = ScreenRect(chooser);
        const Screenshot shot = Screenshot::Capture();
        long sumX = 0, sumY = 0, count = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                if (shot.At(x, y) != color) continue;
                sumX += x;
                sumY += y;
                ++count;
            }
        }
        ASSERT_GT(count, 0) << "no basic colour cell of that colour in the chooser";
        ClickAt({sumX / count, sumY / count});
    }
};

TEST_F(ConfigColorChooser, CancelledBeforeAnyChoiceTurnsTheSwatchBlackAndOkSavesIt) {
    Store(kStored);
    OpenDialog();
    ASSERT_EQ(SwatchColor(), RGB(0x99, 0x66, 0x33));
    const HWND chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
    CloseChooserWith(chooser, "Cancel");

    EXPECT_EQ(SwatchColor(), RGB(0, 0, 0));
    EXPECT_TRUE(DialogRunning()) << "cancelling the chooser closed the dialog";
    EXPECT_EQ(StoredTexts(), kStored) << "the chooser saved something";

    ClickOn(dialog.ok);
    ASSERT_TRUE(WaitForDialogToEnd());
    EXPECT_EQ(StoredTexts(),
              (StoredSettings{{"ImageDuration", "7"}, {"BgColor", "0"}, {"RandomOrder", "0"}}));
}

TEST_F(ConfigColorChooser, KeepsTheConfirmedColourForTheNextCancelAndDialogCancelDropsIt) {
    Store(kStored);
    OpenDialog();
    const COLORREF red = RGB(255, 0, 0);

    HWND chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
    PickBasicColor(chooser, red);
    CloseChooserWith(chooser, "OK");
    EXPECT_EQ(SwatchColor(), red);

    // Opened again, the chooser still holds red; cancelled, it gives red back.
    chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
    CloseChooserWith(chooser, "Cancel");
    EXPECT_EQ(SwatchColor(), red);

    ClickOn(dialog.cancel);
    ASSERT_TRUE(WaitForDialogToEnd());
    EXPECT_EQ(StoredTexts(), kStored);
}

}  // namespace
}  // namespace velk::wine
