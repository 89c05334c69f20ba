// The settings dialog at the system DPIs of today's screens (100 %, 125 %,
// 150 % and 200 %): every control at its design place in twips converted at
// that DPI, the dialog font scaled with it, and no caption cut off; the
// duration label's words stay in view on either side of the text box and
// its arrows. A screenshot at each DPI is kept for people to look at.
#include <windows.h>

#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win32/handles.h"
#include "tests/wine/config_dialog.h"

namespace velk::wine {
namespace {

// A place in the dialog's client area in twips, as the design gives it; for
// a control in a frame, the frame's corner is added.
struct Twips {
    int left, top, width, height;
};

constexpr Twips kFrame1{120, 0, 3615, 1025};
constexpr Twips kFrame3{120, 1200, 3615, 735};
constexpr Twips kDurationLabel{120 + 240, 240, 3150, 195};
constexpr Twips kColorLabel{120 + 240, 600, 1815, 255};
constexpr Twips kClientArea{0, 0, 5235, 2055};

// The controls that take their size from the design, not from their text.
struct Placed {
    HWND ConfigDialog::*control;
    Twips twips;
};
constexpr Placed kPlaced[] = {
    {&ConfigDialog::ok, {4080, 1080, 975, 375}},
    {&ConfigDialog::cancel, {4080, 1560, 975, 375}},
    {&ConfigDialog::about, {4080, 120, 975, 375}},
    {&ConfigDialog::color, {120 + 2280, 600, 375, 315}},
    {&ConfigDialog::swatch, {120 + 1920, 600, 375, 285}},
    {&ConfigDialog::random, {120 + 120, 1200 + 360, 1575, 195}},
    {&ConfigDialog::sameOrder, {120 + 1800, 1200 + 360, 1695, 195}},
};
// The text box and its arrows, which stand over the duration label's run of
// spaces.
constexpr Twips kTime{120 + 1920, 240, 405, 285};
constexpr Twips kArrows{120 + 2325, 240, 210, 285};
constexpr const char* kWordsBefore = "Display each image for";
constexpr const char* kRunOfSpaces = "                   ";  // 19

// The text of a caption as drawn: '&' marks the access key.
std::string Drawn(std::string caption) {
    std::erase(caption, '&');
    return caption;
}

// The system's dialog font at `dpi`, as this test program (at 96 DPI) sees
// it scaled, for measuring the captions.
class DialogFont {
public:
    explicit DialogFont(int dpi) : dc_(::CreateCompatibleDC(nullptr)) {
        NONCLIENTMETRICSA metrics{};
        metrics.cbSize = sizeof metrics;
        ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
        LOGFONTA font = metrics.lfMessageFont;
        font.lfHeight = ::MulDiv(font.lfHeight, dpi, ::GetDeviceCaps(dc_.get(), LOGPIXELSY));
        font_.reset(::CreateFontIndirectA(&font));
        select_.emplace(dc_.get(), font_.get());
        ::GetTextMetricsA(dc_.get(), &metrics_);
    }
    int Width(std::string_view text) const {
        SIZE size{};
        ::GetTextExtentPoint32A(dc_.get(), text.data(), static_cast<int>(text.size()), &size);
        return size.cx;
    }
    int LineHeight() const { return metrics_.tmHeight; }

private:
    win32::UniqueHdc dc_;
    win32::UniqueFont font_;
    std::optional<win32::ScopedSelect> select_;
    TEXTMETRICA metrics_{};
};

// True when column `x` of `shot`, within the rows of `rows`, holds anything
// but the background colour.
bool HasInk(const Screenshot& shot, int x, const RECT& rows, COLORREF background) {
    for (int y = rows.top; y < rows.bottom; ++y) {
        if (shot.At(x, y) != background) return true;
    }
    return false;
}

// The dialog's controls found by what they show, and what is expected of
// their places and captions at a DPI.
class ConfigDpiTest : public ConfigDialogTest {
protected:
    // Opens the dialog in a program started at `dpi`.
    void OpenAtDpi(int dpi) {
        dpi_.emplace(dpi);
        ASSERT_NO_FATAL_FAILURE(OpenDialog());
        frame1_ = GroupBoxCaptioned("");
        frame3_ = GroupBoxCaptioned("Order of Appearance of Images");
        for (const HWND label : ChildWindows(dialog.window, "Static")) {
            if (Caption(label) == "Background Color") colorLabel_ = label;
        }
        ASSERT_NE(frame1_, nullptr) << "no frame without a caption";
        ASSERT_NE(frame3_, nullptr) << "no frame for the order";
        ASSERT_NE(colorLabel_, nullptr) << "no label \"Background Color\"";
    }

    static double Pixels(int twips, int dpi) { return twips * dpi / 1440.0; }

    // The control's rectangle in the dialog's client area.
    RECT InClientArea(HWND control) const {
        RECT rect = ScreenRect(control);
        ::MapWindowPoints(nullptr, dialog.window, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    // Each edge within a pixel of the design's, converted at the DPI.
    static void ExpectAtTwips(const RECT& rect, const Twips& twips, int dpi,
                              const std::string& what) {
        const double left = Pixels(twips.left, dpi), top = Pixels(twips.top, dpi);
        const double right = Pixels(twips.left + twips.width, dpi);
        const double bottom = Pixels(twips.top + twips.height, dpi);
        const bool close = std::abs(rect.left - left) < 1 && std::abs(rect.top - top) < 1 &&
                           std::abs(rect.right - right) < 1 && std::abs(rect.bottom - bottom) < 1;
        EXPECT_TRUE(close) << what << " at " << RectText(rect) << ", its design place at " << dpi
                           << " DPI is (" << left << "," << top << ")-(" << right << ","
                           << bottom << ")";
    }

    // The client area and every control at their twips converted at `dpi`;
    // the label that sizes itself to its caption one line of the dialog
    // font at `dpi` high and as wide as its words in that font.
    void ExpectLaidOutAt(int dpi) const {
        RECT client{};
        ::GetClientRect(dialog.window, &client);
        ExpectAtTwips(client, kClientArea, dpi, "the client area");
        ExpectAtTwips(InClientArea(frame1_), kFrame1, dpi, "Frame1");
        ExpectAtTwips(InClientArea(frame3_), kFrame3, dpi, "Frame3");
        ExpectAtTwips(InClientArea(colorLabel_), kColorLabel, dpi, "Label2");
        for (const Placed& placed : kPlaced) {
            const HWND control = dialog.*placed.control;
            ExpectAtTwips(InClientArea(control), placed.twips, dpi, dialog.NameOf(control));
        }

        const DialogFont font(dpi);
        const RECT label = InClientArea(dialog.durationLabel);
        const std::string caption = Caption(dialog.durationLabel);
        const std::string words = caption.substr(0, caption.find_last_not_of(' ') + 1);
        EXPECT_NEAR(label.left, Pixels(kDurationLabel.left, dpi), 1);
        EXPECT_NEAR(label.top, Pixels(kDurationLabel.top, dpi), 1);
        EXPECT_NEAR(label.bottom - label.top, font.LineHeight(), 1)
            << "the label is not one line of the dialog font at " << dpi << " DPI";
        EXPECT_GE(label.right - label.left, font.Width(words));
        EXPECT_LE(label.right - label.left, font.Width(caption) + 1);

        // The text box and the arrows stay at their design place where the
        // label's words in this font leave it free. Where "for" or "seconds"
        // would run under them there, they keep their row and size and move
        // sideways together into the gap between the words (the test of the
        // duration row checks the gap on the screen).
        const double gapLeft = label.left + font.Width(kWordsBefore);
        const double gapRight = label.left + font.Width(std::string(kWordsBefore) + kRunOfSpaces);
        const RECT time = InClientArea(dialog.time);
        const RECT arrows = InClientArea(dialog.arrows);
        if (gapLeft <= Pixels(kTime.left, dpi) &&
            Pixels(kArrows.left + kArrows.width, dpi) <= gapRight) {
            ExpectAtTwips(time, kTime, dpi, "txtTime");
            ExpectAtTwips(arrows, kArrows, dpi, "UpDown1");
            return;
        }
        const int shift = time.left - static_cast<int>(std::lround(Pixels(kTime.left, dpi)));
        std::cout << "[ NOTE     ] at " << dpi << " DPI the duration label's gap is (" << gapLeft
                  << ", " << gapRight << ") in this font: txtTime and UpDown1 moved by " << shift
                  << " pixels" << std::endl;
        const auto unmoved = [shift](RECT rect) {
            ::OffsetRect(&rect, -shift, 0);
            return rect;
        };
        ExpectAtTwips(unmoved(time), kTime, dpi, "txtTime, less its move");
        ExpectAtTwips(unmoved(arrows), kArrows, dpi, "UpDown1, less its move");
    }

    // A command button's caption, centred, with its border on either side;
    // an option's beside its round box; a frame's between its line's ends;
    // each at least one line of the font high.
    void ExpectCaptionsFit(int dpi) const {
        const DialogFont font(dpi);
        const int box = ::MulDiv(16, dpi, 96);
        const struct {
            HWND control;
            int around;
        } captions[] = {
            {dialog.ok, 4},       {dialog.cancel, 4},       {dialog.about, 4}, {dialog.color, 4},
            {dialog.random, box}, {dialog.sameOrder, box}, {colorLabel_, 0},  {frame3_, box},
        };
        for (const auto& [control, around] : captions) {
            const RECT rect = InClientArea(control);
            const std::string text = Drawn(Caption(control));
            EXPECT_LE(font.Width(text) + around, rect.right - rect.left)
                << '"' << text << "\" is cut off in " << RectText(rect) << " at " << dpi << " DPI";
            EXPECT_GE(rect.bottom - rect.top, font.LineHeight()) << '"' << text << '"';
        }
    }

    // The screen once the dialog has drawn its duration label: a slow start
    // (an emulated 32-bit program) may not have painted everything when
    // the dialog is idle for the first time.
    Screenshot CaptureOnceDrawn() const {
        const RECT label = ScreenRect(dialog.durationLabel);
        const RECT rows{0, label.top, 0, label.bottom};
        const COLORREF background = ::GetSysColor(COLOR_BTNFACE);
        Screenshot shot;
        WaitUntil(
            [&] {
                shot = Screenshot::Capture();
                for (int x = label.left; x < label.left + 4; ++x) {
                    if (HasInk(shot, x, rows, background)) return true;
                }
                return false;
            },
            EmulationAllowanceMs(5000), 100);
        return shot;
    }

    HWND GroupBoxCaptioned(const std::string& caption) const {
        for (const HWND button : ChildWindows(dialog.window, "Button")) {
            if ((Style(button) & BS_TYPEMASK) == BS_GROUPBOX && Caption(button) == caption) {
                return button;
            }
        }
        return nullptr;
    }

    HWND frame1_ = nullptr;
    HWND frame3_ = nullptr;
    HWND colorLabel_ = nullptr;

private:
    std::optional<SystemDpi> dpi_;
};

class ConfigAtDpi : public ConfigDpiTest, public ::testing::WithParamInterface<int> {};

TEST_P(ConfigAtDpi, ControlsLieAtTheirTwipsConvertedAtTheDpi) {
    ASSERT_NO_FATAL_FAILURE(OpenAtDpi(GetParam()));
    ExpectLaidOutAt(GetParam());
    CaptureOnceDrawn();
    EXPECT_TRUE(SavePng(dialog.window, "config_dialog_" + std::to_string(GetParam()) + "dpi.png"));
}

TEST_P(ConfigAtDpi, NoCaptionIsCutOff) {
    ASSERT_NO_FATAL_FAILURE(OpenAtDpi(GetParam()));
    ExpectCaptionsFit(GetParam());
}

// The label's caption runs under the text box and the arrows, with 19 spaces
// between "for" and "seconds". The dialog font decides how wide those are;
// the box and the arrows must lie in the gap, so that both words stay whole:
// a word cut by a control would reach right up to its edge.
TEST_P(ConfigAtDpi, DurationRowLeavesBothWordsOfTheLabelInView) {
    ASSERT_NO_FATAL_FAILURE(OpenAtDpi(GetParam()));
    const RECT label = ScreenRect(dialog.durationLabel);
    const RECT box = ScreenRect(dialog.time);
    const RECT arrows = ScreenRect(dialog.arrows);
    ASSERT_EQ(box.right, arrows.left) << "the arrows stand at the box's right edge";
    ASSERT_LT(label.left, box.left);
    ASSERT_GT(label.right, arrows.right);

    const COLORREF background = ::GetSysColor(COLOR_BTNFACE);
    const RECT rows{0, label.top, 0, label.bottom};
    const Screenshot shot = CaptureOnceDrawn();

    int lastBefore = -1;  // the last column of "for"
    for (int x = label.left; x < box.left; ++x) {
        if (HasInk(shot, x, rows, background)) lastBefore = x;
    }
    int firstAfter = -1;  // the first column of "seconds"
    for (int x = label.right - 1; x >= arrows.right; --x) {
        if (HasInk(shot, x, rows, background)) firstAfter = x;
    }
    ASSERT_NE(lastBefore, -1) << "no text left of the box";
    ASSERT_NE(firstAfter, -1) << "no text right of the arrows";
    EXPECT_LT(lastBefore, box.left - 1) << "\"for\" runs under the text box at " << RectText(box);
    EXPECT_GT(firstAfter, arrows.right) << "\"seconds\" runs under the arrows at "
                                        << RectText(arrows);
}

INSTANTIATE_TEST_SUITE_P(SystemDpi, ConfigAtDpi, ::testing::Values(96, 120, 144, 192),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "Dpi";
                         });

// What the system does when the dialog's monitor changes its DPI, or the
// dialog is dragged onto a monitor of another DPI: WM_DPICHANGED with the
// new DPI and a suggested window rectangle. Wine has one DPI for all
// monitors and never sends it, so the test sends it, with the rectangle in
// the dialog's own memory, where the message's pointer must point.
class ConfigDpiChange : public ConfigDpiTest {
protected:
    // The window size for the design's client area at `dpi`, in a frame
    // drawn at `frameDpi`.
    static SIZE WindowSize(int dpi, int frameDpi) {
        RECT frame{0, 0, ::MulDiv(kClientArea.width, dpi, 1440),
                   ::MulDiv(kClientArea.height, dpi, 1440)};
        ::AdjustWindowRectExForDpi(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0, frameDpi);
        return {frame.right - frame.left, frame.bottom - frame.top};
    }

    // A rectangle as the system suggests it, at the window's present corner.
    // Wine draws every frame at the system's DPI, 96 here, so the design's
    // client area at `dpi` needs a frame of that size around it.
    RECT Suggested(int dpi) const {
        const SIZE size = WindowSize(dpi, 96);
        const RECT now = ScreenRect(dialog.window);
        return {now.left, now.top, now.left + size.cx, now.top + size.cy};
    }

    // Sends `message` with `data` copied into the dialog's memory, as the
    // system passes it, and copies it back once it has been handled.
    template <class Data>
    LRESULT SendWithData(UINT message, WPARAM wParam, Data& data) {
        DWORD processId = 0;
        ::GetWindowThreadProcessId(dialog.window, &processId);
        const win32::UniqueKernelHandle process(::OpenProcess(
            PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId));
        EXPECT_TRUE(process) << "cannot open the dialog's process";
        if (!process) return 0;
        void* remote = ::VirtualAllocEx(process.get(), nullptr, sizeof data,
                                        MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        EXPECT_NE(remote, nullptr);
        if (remote == nullptr) return 0;
        DWORD_PTR result = 0;
        if (::WriteProcessMemory(process.get(), remote, &data, sizeof data, nullptr) &&
            SendAndWait(dialog.window, message, wParam, reinterpret_cast<LPARAM>(remote), &result)) {
            ::ReadProcessMemory(process.get(), remote, &data, sizeof data, nullptr);
        } else {
            ADD_FAILURE() << "message " << message << " was not delivered";
        }
        ::VirtualFreeEx(process.get(), remote, 0, MEM_RELEASE);
        Settle();
        return static_cast<LRESULT>(result);
    }
};

TEST_F(ConfigDpiChange, LaysTheDialogOutAgainAtTheNewDpiInTheSuggestedPlace) {
    ASSERT_NO_FATAL_FAILURE(OpenAtDpi(96));
    for (const int dpi : {144, 192, 120, 96}) {
        SCOPED_TRACE(std::to_string(dpi) + " DPI");
        // Asked first for its size at the new DPI: the design's client area
        // at that DPI in a frame drawn at that DPI.
        SIZE size{};
        EXPECT_EQ(SendWithData(WM_GETDPISCALEDSIZE, dpi, size), TRUE);
        const SIZE expected = WindowSize(dpi, dpi);
        EXPECT_EQ(size.cx, expected.cx);
        EXPECT_EQ(size.cy, expected.cy);

        RECT suggested = Suggested(dpi);
        ASSERT_NO_FATAL_FAILURE(SendWithData(WM_DPICHANGED, MAKEWPARAM(dpi, dpi), suggested));
        EXPECT_EQ(RectText(ScreenRect(dialog.window)), RectText(suggested));
        ExpectLaidOutAt(dpi);
        ExpectCaptionsFit(dpi);
        EXPECT_TRUE(SavePng(dialog.window, "config_dialog_changed_to_" + std::to_string(dpi) +
                                               "dpi.png"));
    }
    // Still a working dialog: OK saves and closes it.
    ClickOn(dialog.ok);
    EXPECT_TRUE(WaitForDialogToEnd());
}

}  // namespace
}  // namespace velk::wine
