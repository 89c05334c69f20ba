// What the saver shows on the screen, read back pixel by pixel: the stored
// background colour, the logo and its blink, and one photograph at a time,
// at its natural size, inside the offset ranges, with the picture's own
// pixels. The screenshots are kept as PNG files beside the test program.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/wine/cover_support.h"
#include "tests/wine/support/velk_test.h"

namespace velk::wine {
namespace {

// A colour that none of the pictures has along a whole edge, so that the
// box of the pixels that differ from it is the picture's own box.
constexpr COLORREF kBackground = RGB(0, 96, 112);

class CoverSlideshow : public VelkTest {
protected:
    // Stores the settings, starts the saver and returns once its window
    // shows the background colour.
    void StartSaver(int imageDuration, int randomOrder) {
        ASSERT_TRUE(StoreCoverSettings(kBackground, imageDuration, randomOrder));
        screen_ = ScreenSize();
        startedAt_ = ::GetTickCount64();
        Process& saver = Start("/s");
        cover_ = WaitForVisibleWindow(saver.Id());
        ASSERT_NE(cover_, nullptr) << "the saver shows no window";
        shownAt_ = ::GetTickCount64();
        ASSERT_TRUE(WaitUntil(
            [&] { return ScreenPixel(screen_.cx - 1, screen_.cy - 1) == kBackground; },
            EmulationAllowanceMs(10000)))
            << "the screen never took the stored background colour";
    }

    ULONGLONG SinceStart() const { return ::GetTickCount64() - startedAt_; }
    void SleepUntilShownFor(ULONGLONG ms) const {
        const ULONGLONG now = ::GetTickCount64();
        if (shownAt_ + ms > now) ::Sleep(static_cast<DWORD>(shownAt_ + ms - now));
    }

    RECT WholeScreen() const { return {0, 0, screen_.cx, screen_.cy}; }
    // Photographs are never placed above this line; the logo is.
    RECT PictureArea() const { return {0, 40, screen_.cx, screen_.cy}; }

    std::optional<Shown> NextPicture(const Shown* after, DWORD timeoutMs) const {
        return WaitForPicture(kBackground, PictureArea(), after, timeoutMs);
    }

    // One photograph of the nine, whole, in the offset ranges, and nothing
    // else on the screen but the background and the logo band.
    void ExpectOnePhotograph(const Shown& shown) const {
        const Box& box = shown.box;
        bool oneOfTheNine = false;
        for (const Photograph& photograph : kPhotographs) {
            oneOfTheNine |= photograph.width == box.width && photograph.height == box.height;
        }
        EXPECT_TRUE(oneOfTheNine) << "a picture of " << box.width << "x" << box.height
                                  << " at " << box.left << "," << box.top;
        EXPECT_GE(box.left, kMinLeft);
        EXPECT_LE(box.left, kMaxLeft);
        EXPECT_GE(box.top, kMinTop);
        EXPECT_LE(box.top, kMaxTop);
        EXPECT_NE(shown.photograph, 0) << "the pixels at " << box.left << "," << box.top
                                       << " are none of the photographs";
        const RECT picture{box.left, box.top, box.left + box.width, box.top + box.height};
        EXPECT_EQ(CountOtherThan(shown.screen, kBackground, WholeScreen()),
                  CountOtherThan(shown.screen, kBackground, picture) +
                      CountOtherThan(shown.screen, kBackground, kLogoBand))
            << "something besides the photograph and the logo is on the screen";
    }

    static bool LogoShows(const Image& screen) {
        static const Image logo = DecodePicture(kLogoFile);
        return Matches(Compare(screen, {kLogoBand.left, kLogoBand.top, logo.Width(), logo.Height()},
                               logo));
    }
    static bool LogoHidden(const Image& screen) {
        return CountOtherThan(screen, kBackground, kLogoBand) == 0;
    }

    SIZE screen_{};
    HWND cover_ = nullptr;
    ULONGLONG startedAt_ = 0;  // before the process was created
    ULONGLONG shownAt_ = 0;    // once its window was visible
};

TEST_F(CoverSlideshow, ShowsOnlyTheBackgroundAndTheLogoBeforeTheFirstTick) {
    // A long interval, so that a slow start still leaves time to look.
    constexpr int kDuration = 10;
    ASSERT_NO_FATAL_FAILURE(StartSaver(kDuration, 0));
    // The window covers the screen at once and the logo follows as soon as
    // the pictures are decoded, a moment later.
    Image shot = CaptureSteady();
    for (const ULONGLONG until = ::GetTickCount64() + 3000;
         !LogoShows(shot) && ::GetTickCount64() < until;) {
        shot = CaptureSteady();
    }
    // The first tick comes one interval after the window's load, which
    // follows the process's creation.
    ASSERT_LT(SinceStart(), kDuration * 1000u - 1000)
        << "too slow to see the screen before the tick";
    EXPECT_TRUE(SaveScreenshot(shot, "cover_before_first_tick"));

    EXPECT_TRUE(LogoShows(shot)) << "the logo is not at 448,8";
    EXPECT_EQ(CountOtherThan(shot, kBackground, WholeScreen()),
              CountOtherThan(shot, kBackground, kLogoBand))
        << "besides the logo, the screen is not all background colour";
}

TEST_F(CoverSlideshow, FixedOrderStartsWithPhotographOneThenTwo) {
    constexpr int kDuration = 2;
    ASSERT_NO_FATAL_FAILURE(StartSaver(kDuration, 0));

    const std::optional<Shown> first =
        NextPicture(nullptr, kDuration * 1000 + EmulationAllowanceMs(8000));
    ASSERT_TRUE(first) << "no photograph appeared";
    // Not before the stored interval has passed since the window's load.
    EXPECT_GE(SinceStart(), kDuration * 1000u);
    EXPECT_TRUE(SaveScreenshot(first->screen, "cover_first_tick"));
    ExpectOnePhotograph(*first);
    EXPECT_EQ(first->photograph, 1);
    EXPECT_EQ(first->box.width, 321);
    EXPECT_EQ(first->box.height, 241);
    EXPECT_TRUE(LogoShows(first->screen));

    const std::optional<Shown> second =
        NextPicture(&*first, kDuration * 1000 + EmulationAllowanceMs(8000));
    ASSERT_TRUE(second) << "the first photograph was never replaced";
    EXPECT_TRUE(SaveScreenshot(second->screen, "cover_second_tick"));
    ExpectOnePhotograph(*second);
    EXPECT_EQ(second->photograph, 2);
}

TEST_F(CoverSlideshow, RandomOrderShowsOnePhotographAtATimeAndNoneTwiceInARow) {
    ASSERT_NO_FATAL_FAILURE(StartSaver(1, 1));
    std::optional<Shown> previous;
    for (int tick = 1; tick <= 6; ++tick) {
        std::optional<Shown> shown =
            NextPicture(previous ? &*previous : nullptr, 1000 + EmulationAllowanceMs(4000));
        ASSERT_TRUE(shown) << "no new photograph for tick " << tick;
        if (tick == 1) {
            EXPECT_TRUE(SaveScreenshot(shown->screen, "cover_random_order"));
        }
        SCOPED_TRACE("tick " + std::to_string(tick));
        ExpectOnePhotograph(*shown);
        if (previous) {
            EXPECT_NE(shown->photograph, previous->photograph);
        }
        previous = std::move(shown);
    }
}

TEST_F(CoverSlideshow, LogoShowsForEightSecondsThenHidesForEight) {
    // The logo timer starts at the window's load, shortly before the window
    // shows; each sample keeps two seconds or more away from a toggle.
    ASSERT_NO_FATAL_FAILURE(StartSaver(1, 0));

    SleepUntilShownFor(2000);
    const Image firstOn = CaptureScreen();
    EXPECT_TRUE(LogoShows(firstOn)) << "the logo is not on in its first eight seconds";

    SleepUntilShownFor(10000);
    const Image off = CaptureScreen();
    EXPECT_TRUE(SaveScreenshot(off, "cover_logo_off"));
    EXPECT_TRUE(LogoHidden(off)) << "the logo is not off in its second eight seconds";

    SleepUntilShownFor(18000);
    const Image secondOn = CaptureScreen();
    EXPECT_TRUE(LogoShows(secondOn)) << "the logo did not come back after sixteen seconds";
}

// Observed from outside: the time between two slideshow ticks, within the
// time a steady screenshot takes on each side (two captures about 0.1 s
// apart) and a repaint under load. A timer of whole seconds, or one started
// again by something else, is a second or more away.
constexpr LONGLONG kTickToleranceMs = 400;

// The stored duration holds from one tick to the next, not just for the
// first tick (whose time includes the start): the second photograph comes
// three seconds after the first, on either architecture.
TEST_F(CoverSlideshow, TicksAtTheStoredDurationFromOneTickToTheNext) {
    constexpr int kDuration = 3;
    ASSERT_NO_FATAL_FAILURE(StartSaver(kDuration, 0));
    const std::vector<Shown> shown =
        NextPictures(kBackground, PictureArea(), 2, kDuration * 1000 + EmulationAllowanceMs(5000));
    ASSERT_EQ(shown.size(), 2u) << "the slideshow did not tick twice";
    EXPECT_NEAR(static_cast<LONGLONG>(shown[1].seenAt - shown[0].seenAt), kDuration * 1000,
                kTickToleranceMs);
}

// Each resize of the window re-reads the settings: from the next tick the
// photographs follow the order stored since, counted from where the fixed
// order's counter stands (no fixed-order tick yet: photograph 1), while the
// background colour and the interval stay as first loaded.
TEST_F(CoverSlideshow, AResizeRereadsTheSettingsAndOnlyTheOrderChanges) {
    // Three seconds a picture leave time to store three values with reg.exe
    // and resize between two ticks on a loaded machine.
    constexpr int kDuration = 3;
    constexpr int kStoredLater = 5;
    constexpr COLORREF kColourLater = RGB(112, 16, 0);
    ASSERT_NO_FATAL_FAILURE(StartSaver(kDuration, 1));
    const std::vector<Shown> random =
        NextPictures(kBackground, PictureArea(), 2, kDuration * 1000 + EmulationAllowanceMs(5000));
    ASSERT_EQ(random.size(), 2u) << "the slideshow did not tick twice";

    ASSERT_TRUE(StoreCoverSettings(kColourLater, kStoredLater, 0));
    constexpr int kWidth = 1100, kHeight = 900;
    ASSERT_TRUE(::SetWindowPos(cover_, nullptr, 0, 0, kWidth, kHeight,
                               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE));
    // The resize has to fall between two ticks for the next tick to be the
    // first one after it.
    ASSERT_LT(::GetTickCount64() - random[1].seenAt, kDuration * 1000u - 500)
        << "too slow to resize before the next tick";
    RECT client{};
    ASSERT_TRUE(::GetClientRect(cover_, &client));
    ASSERT_EQ(client.right, kWidth) << "the window was not resized";

    const RECT inWindow{0, 40, kWidth, kHeight};
    const std::vector<Shown> after = NextPictures(
        kBackground, inWindow, 2, kDuration * 1000 + EmulationAllowanceMs(5000), &random[1]);
    ASSERT_EQ(after.size(), 2u) << "no two ticks after the resize";
    EXPECT_EQ(after[0].photograph, 1);
    EXPECT_EQ(after[1].photograph, 2);
    EXPECT_NEAR(static_cast<LONGLONG>(after[1].seenAt - after[0].seenAt), kDuration * 1000,
                kTickToleranceMs)
        << "the interval changed with the re-read";
    EXPECT_EQ(after[1].screen.At(kWidth - 1, kHeight - 1), kBackground)
        << "the background colour changed with the re-read";
    EXPECT_TRUE(SaveScreenshot(after[1].screen, "cover_after_resize"));
}

// The cover window's unit is the pixel, whatever the system DPI: it covers
// the screen in physical pixels, and the logo and the photographs keep
// their natural pixel sizes at their pixel offsets.
class CoverAtDpi : public CoverSlideshow, public ::testing::WithParamInterface<int> {};

TEST_P(CoverAtDpi, KeepsThePicturesPixelSizesAndPlaces) {
    const SystemDpi dpi(GetParam());
    // Three seconds a picture, so that a slow run still finds the screen
    // holding still between two pictures.
    ASSERT_NO_FATAL_FAILURE(StartSaver(3, 0));
    const std::optional<Shown> first = NextPicture(nullptr, 3000 + EmulationAllowanceMs(12000));
    ASSERT_TRUE(first) << "no photograph appeared";
    EXPECT_TRUE(SaveScreenshot(first->screen, "cover_" + std::to_string(GetParam()) + "dpi"));
    // One of the nine, whole, at its natural size, in the pixel offsets.
    ExpectOnePhotograph(*first);
    ASSERT_NE(first->photograph, 0);
    const Photograph& shown = kPhotographs[first->photograph - 1];
    EXPECT_EQ(first->box.width, shown.width);
    EXPECT_EQ(first->box.height, shown.height);

    static const Image logo = DecodePicture(kLogoFile);
    const std::optional<Box> shownLogo = FindPicture(first->screen, kBackground, kLogoBand);
    ASSERT_TRUE(shownLogo) << "no logo";
    EXPECT_EQ(shownLogo->left, kLogoBand.left);
    EXPECT_EQ(shownLogo->top, kLogoBand.top);
    EXPECT_EQ(shownLogo->width, logo.Width());
    EXPECT_EQ(shownLogo->height, logo.Height());
    EXPECT_TRUE(LogoShows(first->screen));
}

INSTANTIATE_TEST_SUITE_P(SystemDpi, CoverAtDpi, ::testing::Values(144, 192),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "Dpi";
                         });

}  // namespace
}  // namespace velk::wine
