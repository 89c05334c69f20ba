// The cover window of the saver and the preview: the slideshow, the logo
// blink and, in saver mode, the end on user input.
#pragma once

#include <cstdint>

#include "platform/form.h"
#include "settings/saver_settings.h"

namespace velk {

class FrmCover : public forms::Form {
public:
    // The window reads the program's run mode and fills its settings
    // record; both belong to the program and outlive the window.
    FrmCover(forms::Runtime& runtime, const int16_t& runMode, SaverSettingsRecord& settings);

    forms::Timer& Timer1;
    forms::Timer& tmrMoveBalls;
    forms::ControlArray<forms::Image> Image1;
    forms::Image& imgLogo;

    // Per-window fields, zero whenever the window is created.
    int16_t PrevImage = 0;    // shown by the last random-order tick
    bool LogoHidden = false;  // a Timer1 tick has hidden the logo
    int16_t OrderPos = 0;     // shown by the last fixed-order tick
    int16_t LastX = 0;        // last recorded mouse position; (0, 0): none yet
    int16_t LastY = 0;

    void tmrMoveBalls_Timer();
    void Timer1_Timer();

protected:
    void ResetFields() override;
    void Form_Load() override;
    void Form_Unload(int16_t& cancel) override;
    void Form_Resize() override;
    void Form_Click() override;
    void Form_DblClick() override;
    void Form_KeyDown(int16_t keyCode, int16_t shift) override;
    void Form_KeyPress(int16_t keyAscii) override;
    void Form_MouseDown(int16_t button, int16_t shift, float x, float y) override;
    void Form_MouseMove(int16_t button, int16_t shift, float x, float y) override;

private:
    const int16_t& RunMode;
    SaverSettingsRecord& SaverSettings;

    void UnloadInSaverMode();
    int16_t NextRandomImage();
    int16_t NextImageInOrder();
};

}  // namespace velk
