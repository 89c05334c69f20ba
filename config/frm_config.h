// The settings dialog: shows the settings in force, lets the user edit those
// that no policy manages, saves them on OK and drops them on Cancel.
#pragma once

#include <cstdint>

#include "platform/form.h"
#include "settings/saver_settings.h"

namespace velk {

class FrmConfig : public forms::Form {
public:
    // The dialog edits the program's settings record, which outlives it.
    FrmConfig(forms::Runtime& runtime, SaverSettingsRecord& settings);

    forms::TextBox& txtTime;
    forms::UpDown& UpDown1;
    forms::TextBox& txtBgColor;
    forms::ControlArray<forms::OptionButton> OptPicOrder;
    forms::CommandButton& cmdOk;
    forms::CommandButton& cmdCancel;
    forms::CommandButton& cmdColor;
    forms::CommandButton& cmdAbout;
    forms::ColorDialog& CommonDialog1;

    void OptPicOrder_Click(int16_t index);
    void cmdColor_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdAbout_Click();

protected:
    void Form_Load() override;

private:
    SaverSettingsRecord& SaverSettings;
};

// The About message, line by line joined by CR LF.
extern const char* const kAboutText;
extern const char* const kAboutTitle;

}  // namespace velk
