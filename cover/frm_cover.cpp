#include "cover/frm_cover.h"

#include <cmath>

#include "cover/frm_cover_design.h"
#include "platform/text.h"
#include "settings/run_mode.h"

namespace velk {
namespace {

constexpr int16_t kPhotographs = 9;

// floor(r * span + low) for a draw 0 <= r < 1. Worked in double precision:
// in single precision the largest draw rounds up to one past the range.
float DrawWhole(float r, int span, int low) {
    return static_cast<float>(std::floor(static_cast<double>(r) * span + low));
}

}  // namespace

FrmCover::FrmCover(forms::Runtime& runtime, const int16_t& runMode,
                   SaverSettingsRecord& settings)
    : Form(runtime, kFrmCoverDesign),
      Timer1(Find<forms::Timer>("Timer1")),
      tmrMoveBalls(Find<forms::Timer>("tmrMoveBalls")),
      Image1(*this, "Image1"),
      imgLogo(Find<forms::Image>("imgLogo")),
      RunMode(runMode),
      SaverSettings(settings) {
    Timer1.onTick = [this] { Timer1_Timer(); };
    tmrMoveBalls.onTick = [this] { tmrMoveBalls_Timer(); };
}

void FrmCover::ResetFields() {
    PrevImage = 0;
    LogoHidden = false;
    OrderPos = 0;
    LastX = 0;
    LastY = 0;
}

void FrmCover::Form_Load() {
    LoadSettings(System().settings, System().policies, SaverSettings);
    // Anything below one second, a negative duration included, runs at one
    // second: the timer takes no negative interval.
    const int32_t seconds = SaverSettings.ImageDuration < 1 ? 1 : SaverSettings.ImageDuration;
    tmrMoveBalls.SetInterval(1000 * seconds);
    SetBackColor(SaverSettings.BgColor);
    for (int16_t i = 1; i <= kPhotographs; ++i) Image1(i).SetVisible(false);
}

void FrmCover::tmrMoveBalls_Timer() {
    for (int16_t i = 1; i <= kPhotographs; ++i) {
        Image1(i).SetVisible(false);
        Image1(i).SetStretch(true);
    }
    const int16_t k = SaverSettings.RandomOrder == 1 ? NextRandomImage() : NextImageInOrder();
    forms::Image& shown = Image1(k);
    shown.SetVisible(true);
    System().random.Randomize();
    shown.SetTop(DrawWhole(System().random.Rnd(), 251, 50));
    shown.SetLeft(DrawWhole(System().random.Rnd(), 351, 50));
}

// Every photograph takes part, and none shows twice in a row: a draw of the
// one shown last moves two places on, wrapping round within 1 to 9.
int16_t FrmCover::NextRandomImage() {
    System().random.Randomize();
    int16_t k = static_cast<int16_t>(DrawWhole(System().random.Rnd(), kPhotographs, 1));
    if (k < 1 || k > kPhotographs) k = 1;
    if (k == PrevImage) {
        k = static_cast<int16_t>(k + 2);
        if (k > kPhotographs) k = static_cast<int16_t>(k - kPhotographs);
    }
    PrevImage = k;
    return k;
}

int16_t FrmCover::NextImageInOrder() {
    if (OrderPos > kPhotographs - 1) OrderPos = 0;
    ++OrderPos;
    return OrderPos;
}

void FrmCover::Timer1_Timer() {
    if (LogoHidden) {
        imgLogo.SetVisible(true);
        LogoHidden = false;
    } else {
        imgLogo.SetVisible(false);
        LogoHidden = true;
    }
}

void FrmCover::UnloadInSaverMode() {
    if (RunMode == Saver) Unload();
}

void FrmCover::Form_Click() { UnloadInSaverMode(); }
void FrmCover::Form_DblClick() { UnloadInSaverMode(); }
void FrmCover::Form_KeyDown(int16_t, int16_t) { UnloadInSaverMode(); }
void FrmCover::Form_KeyPress(int16_t) { UnloadInSaverMode(); }
void FrmCover::Form_MouseDown(int16_t, int16_t, float, float) { UnloadInSaverMode(); }

// The first event only records where the pointer is; each later one is
// measured against the position recorded by the event before it, so a
// pointer that creeps in small steps never ends the saver.
void FrmCover::Form_MouseMove(int16_t, int16_t, float x, float y) {
    if (RunMode != Saver) return;
    const float dx = std::fabs(static_cast<float>(LastX) - x);
    const float dy = std::fabs(static_cast<float>(LastY) - y);
    const bool moved = dx >= 5.0f || dy >= 5.0f;
    const bool recorded = LastX != 0 || LastY != 0;
    if (moved && recorded) {
        Unload();
        return;
    }
    LastX = RoundToInt16(x);
    LastY = RoundToInt16(y);
}

void FrmCover::Form_Unload(int16_t&) {
    if (RunMode == Saver) System().windows.HidePointer(false);
}

void FrmCover::Form_Resize() {
    LoadSettings(System().settings, System().policies, SaverSettings);
}

}  // namespace velk
