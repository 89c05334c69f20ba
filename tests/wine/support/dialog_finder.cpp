#include "tests/wine/support/dialog_finder.h"

#include <commctrl.h>

#include <utility>
#include <vector>

#include "tests/wine/support/windows.h"

namespace velk::wine {

std::string ConfigDialog::NameOf(HWND control) const {
    const std::pair<HWND, const char*> names[] = {
        {ok, "cmdOk"},          {cancel, "cmdCancel"},          {about, "cmdAbout"},
        {color, "cmdColor"},    {time, "txtTime"},              {swatch, "txtBgColor"},
        {arrows, "UpDown1"},    {random, "OptPicOrder(1)"},     {sameOrder, "OptPicOrder(0)"},
        {window, "frmConfig"},  {durationLabel, "Label1"},
    };
    for (const auto& [handle, name] : names) {
        if (handle != nullptr && handle == control) return name;
    }
    if (control == nullptr) return "(no focus)";
    return ClassName(control) + " \"" + Caption(control) + '"';
}

::testing::AssertionResult FindConfigControls(HWND window, ConfigDialog& dialog) {
    dialog = {};
    dialog.window = window;
    dialog.ok = ButtonCaptioned(window, "OK");
    dialog.cancel = ButtonCaptioned(window, "Cancel");
    dialog.about = ButtonCaptioned(window, "&About");
    dialog.color = ButtonCaptioned(window, "...");
    dialog.random = ButtonCaptioned(window, "Random Order");
    dialog.sameOrder = ButtonCaptioned(window, "In the same Order");
    const std::vector<HWND> arrows = ChildWindows(window, UPDOWN_CLASSA);
    if (arrows.size() != 1) {
        return ::testing::AssertionFailure()
               << "the dialog has " << arrows.size() << " up-down controls, not one";
    }
    dialog.arrows = arrows.front();
    // The arrows' buddy is the duration box; the other text box is the swatch.
    DWORD_PTR buddy = 0;
    SendAndWait(dialog.arrows, UDM_GETBUDDY, 0, 0, &buddy);
    dialog.time = reinterpret_cast<HWND>(buddy);
    const std::vector<HWND> edits = ChildWindows(window, "Edit");
    if (edits.size() != 2) {
        return ::testing::AssertionFailure()
               << "the dialog has " << edits.size() << " text boxes, not two";
    }
    for (const HWND edit : edits) {
        if (edit != dialog.time) dialog.swatch = edit;
    }
    for (const HWND label : ChildWindows(window, "Static")) {
        if (Caption(label).starts_with("Display each image for")) dialog.durationLabel = label;
    }
    const std::pair<HWND, const char*> wanted[] = {
        {dialog.ok, "the OK button"},
        {dialog.cancel, "the Cancel button"},
        {dialog.about, "the &About button"},
        {dialog.color, "the ... button"},
        {dialog.random, "the Random Order option"},
        {dialog.sameOrder, "the In the same Order option"},
        {dialog.durationLabel, "the duration label"},
        {dialog.swatch, "the colour swatch"},
    };
    for (const auto& [control, what] : wanted) {
        if (control == nullptr) return ::testing::AssertionFailure() << "no " << what;
    }
    if (dialog.time == nullptr || !::IsChild(window, dialog.time)) {
        return ::testing::AssertionFailure()
               << "the arrows are not coupled to a text box of the dialog";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace velk::wine
