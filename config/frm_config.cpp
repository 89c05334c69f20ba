#include "config/frm_config.h"

#include "config/frm_config_design.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace velk {

const char* const kAboutTitle = "About Velk Screensaver";
const char* const kAboutText =
    "Created By :  The Velk Screensaver Project\r\n"
    "                       (velk@example.org)\r\n"
    "Website      :   https://velk.example.org\r\n"
    "Do visit the site again for more free stuff.";

FrmConfig::FrmConfig(forms::Runtime& runtime, SaverSettingsRecord& settings)
    : Form(runtime, kFrmConfigDesign),
      txtTime(Find<forms::TextBox>("txtTime")),
      UpDown1(Find<forms::UpDown>("UpDown1")),
      txtBgColor(Find<forms::TextBox>("txtBgColor")),
      OptPicOrder(*this, "OptPicOrder"),
      cmdOk(Find<forms::CommandButton>("cmdOk")),
      cmdCancel(Find<forms::CommandButton>("cmdCancel")),
      cmdColor(Find<forms::CommandButton>("cmdColor")),
      cmdAbout(Find<forms::CommandButton>("cmdAbout")),
      CommonDialog1(Find<forms::ColorDialog>("CommonDialog1")),
      SaverSettings(settings) {
    for (int16_t index : {int16_t{0}, int16_t{1}}) {
        OptPicOrder(index).onClick = [this, index] { OptPicOrder_Click(index); };
    }
    cmdOk.onClick = [this] { cmdOk_Click(); };
    cmdCancel.onClick = [this] { cmdCancel_Click(); };
    cmdColor.onClick = [this] { cmdColor_Click(); };
    cmdAbout.onClick = [this] { cmdAbout_Click(); };
}

void FrmConfig::Form_Load() {
    LoadSettings(System().settings, System().policies, SaverSettings);
    txtTime.SetText(FormatNumber(SaverSettings.ImageDuration));
    txtBgColor.SetBackColor(SaverSettings.BgColor);
    OptPicOrder(0).SetValue(SaverSettings.RandomOrder == 0);
    // A setting that a policy manages shows its value in force, and the
    // user cannot change it; OK then leaves it alone.
    const ManagedSettings& managed = SaverSettings.Managed;
    txtTime.SetEnabled(!managed.ImageDuration);
    UpDown1.SetEnabled(!managed.ImageDuration);
    cmdColor.SetEnabled(!managed.BgColor);
    OptPicOrder(0).SetEnabled(!managed.RandomOrder);
    OptPicOrder(1).SetEnabled(!managed.RandomOrder);
}

void FrmConfig::OptPicOrder_Click(int16_t index) { SaverSettings.RandomOrder = index; }

void FrmConfig::cmdColor_Click() {
    CommonDialog1.ShowColor();
    txtBgColor.SetBackColor(CommonDialog1.ColorValue());
}

// Text that is no 16-bit number keeps the duration loaded with the dialog.
// The settings that a policy manages are not saved.
void FrmConfig::cmdOk_Click() {
    IgnoreErrors([&] { SaverSettings.ImageDuration = ToInt16(txtTime.Text()); });
    IgnoreErrors([&] { SaverSettings.BgColor = txtBgColor.BackColor(); });
    SaveSettings(System().settings, SaverSettings);
    Unload();
}

void FrmConfig::cmdCancel_Click() { Unload(); }

void FrmConfig::cmdAbout_Click() {
    System().messages.ShowMessage(kAboutText, kAboutTitle, forms::MessageKind::Plain);
}

}  // namespace velk
