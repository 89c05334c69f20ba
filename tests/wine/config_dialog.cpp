#include "tests/wine/config_dialog.h"

#include <commctrl.h>

#include <sstream>

#include "platform/win32/handles.h"

namespace velk::wine {

namespace {

// Far from the dialog, which opens near the screen's top-left corner.
constexpr POINT kParking{1260, 1000};

}  // namespace

std::string RectText(const RECT& rect) {
    std::ostringstream text;
    text << '(' << rect.left << ',' << rect.top << ")-(" << rect.right << ',' << rect.bottom
         << ')';
    return text.str();
}

POINT Centre(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void ConfigDialogTest::TearDown() {
    velk_ = nullptr;
    ParkPointer();
    VelkTest::TearDown();
}

void ConfigDialogTest::Store(const StoredSettings& values) {
    for (const auto& [name, text] : values) {
        ASSERT_TRUE(RegAdd(name, text)) << "reg add of " << name << " failed";
    }
}

void ConfigDialogTest::OpenDialog() {
    velk_ = &Start("/c");
    dialog = {};
    dialog.window = WaitForOwnWindow(kConfigCaption, 10000);
    ASSERT_NE(dialog.window, nullptr) << "the dialog did not appear";

    const HWND window = dialog.window;
    ASSERT_TRUE(FindConfigControls(window, dialog));
    // Keys from xdotool go to the X window with the input focus, which Wine
    // gives the dialog's once the program has handled its activation; an
    // emulated program gets there well after its window shows.
    const auto xWindow = reinterpret_cast<UINT_PTR>(::GetPropA(window, "__wine_x11_whole_window"));
    if (xWindow != 0) {
        EXPECT_TRUE(WaitUntil(
            [&] {
                return RunLinuxCommand("test $(xdotool getwindowfocus) = " +
                                       std::to_string(xWindow));
            },
            EmulationAllowanceMs(5000)))
            << "the dialog did not get the keyboard focus";
    }
    // The dialog has painted once its message queue is idle.
    Settle();
}

bool ConfigDialogTest::WaitForDialogToEnd(DWORD timeoutMs) {
    return velk_ != nullptr && velk_->WaitForExit(EmulationAllowanceMs(timeoutMs)).has_value();
}

// xdotool's pointer stays where it moved only while xdotool runs, so a
// gesture (move, then click) is one call.
void ConfigDialogTest::ClickAt(POINT point) {
    ASSERT_TRUE(Xdotool("mousemove " + std::to_string(point.x) + " " + std::to_string(point.y) +
                        " click 1"));
    ParkPointer();
}

void ConfigDialogTest::ClickOn(HWND control) { ClickAt(Centre(ScreenRect(control))); }

void ConfigDialogTest::PressKeys(const std::string& keys) {
    ASSERT_TRUE(Xdotool("key " + keys));
    Settle();
}

void ConfigDialogTest::Type(const std::string& text) {
    // "--" lets a text start with a minus sign.
    ASSERT_TRUE(Xdotool("type -- '" + text + "'"));
    Settle();
}

void ConfigDialogTest::ParkPointer() { MovePointerTo(kParking.x, kParking.y); }

void ConfigDialogTest::Perform(const std::vector<UserStep>& steps) {
    for (const UserStep& step : steps) {
        switch (step.kind) {
        case UserStep::Kind::Click:
            ClickOn(dialog.*step.control);
            break;
        case UserStep::Kind::Keys:
            PressKeys(step.text);
            break;
        case UserStep::Kind::Type:
            Type(step.text);
            break;
        case UserStep::Kind::CloseButton:
            ClickAt(CloseButtonPoint());
            break;
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
}

POINT ConfigDialogTest::CloseButtonPoint() const {
    const RECT frame = ScreenRect(dialog.window);
    // The close button sits at the right end of the title bar.
    long sumX = 0, sumY = 0, count = 0;
    // Every second pixel is fine enough for a button of a dozen pixels.
    for (int y = frame.top; y < frame.top + 40 && y < frame.bottom; y += 2) {
        for (int x = frame.right - 1; x > frame.right - 80 && x > frame.left; x -= 2) {
            DWORD_PTR hit = 0;
            SendAndWait(dialog.window, WM_NCHITTEST, 0, MAKELPARAM(x, y), &hit);
            if (hit == HTCLOSE) {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    }
    EXPECT_GT(count, 0) << "no close button on the title bar of " << RectText(frame);
    if (count == 0) return {frame.right - 10, frame.top + 10};
    return {sumX / count, sumY / count};
}

HWND ConfigDialogTest::Focus() const {
    const DWORD thread = ::GetWindowThreadProcessId(dialog.window, nullptr);
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (thread == 0 || !::GetGUIThreadInfo(thread, &info)) return nullptr;
    return info.hwndFocus;
}

bool ConfigDialogTest::IsChecked(HWND option) const {
    DWORD_PTR state = 0;
    SendAndWait(option, BM_GETCHECK, 0, 0, &state);
    return state == BST_CHECKED;
}

COLORREF ConfigDialogTest::SwatchColor() const {
    const POINT centre = Centre(ScreenRect(dialog.swatch));
    return ScreenPixel(centre.x, centre.y);
}

HWND ConfigDialogTest::WaitForOwnWindow(const std::string& caption, DWORD timeoutMs) const {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            if (velk_ == nullptr) return false;
            for (const HWND window : VisibleWindowsOf(velk_->Id())) {
                if (Caption(window) == caption) found = window;
            }
            return found != nullptr;
        },
        EmulationAllowanceMs(timeoutMs));
    return found;
}

void ConfigDialogTest::Settle() const {
    // The X events of xdotool reach the program asynchronously; give them
    // time to arrive, then wait until the program's thread has handled its
    // queue up to a message of ours. An emulated program takes longer to
    // read them.
    ::Sleep(EmulationAllowanceMs(150));
    if (dialog.window != nullptr && ::IsWindow(dialog.window)) {
        SendAndWait(dialog.window, WM_NULL, 0, 0);
    }
}

bool ConfigDialogTest::SavePng(HWND window, const std::string& fileName) {
    return SavePngOf(ScreenRect(window), fileName);
}

bool ConfigDialogTest::SavePngOf(const RECT& rect, const std::string& fileName) {
    const std::string path = ScreenshotDir() + "/" + fileName;
    const std::string crop = std::to_string(rect.right - rect.left) + "x" +
                             std::to_string(rect.bottom - rect.top) + "+" +
                             std::to_string(rect.left) + "+" + std::to_string(rect.top);
    return RunLinuxCommand("/usr/bin/import -window root -crop " + crop + " +repage " + path);
}

}  // namespace velk::wine
