// Whether a control is enabled: held by the control, started from its
// design at every load, and handed to the window's peer on each change.
#include <gtest/gtest.h>

#include "platform/form.h"
#include "platform/runtime.h"
#include "platform/testing/fake_services.h"
#include "tests/native/test_form_design.h"

namespace velk {
namespace {

using forms::ControlKind;

// Only the first option sets enabled; the text box and the second option rely on the field's
// default, which the tests expect to be true. The two options share a name, so the index tells
// them apart.
const forms::ControlDesign kControls[] = {
    {.name = "txtValue", .kind = ControlKind::TextBox, .tabIndex = 0},
    {.name = "optChoice", .kind = ControlKind::OptionButton, .index = 0, .tabIndex = 1,
     .enabled = false},
    {.name = "optChoice", .kind = ControlKind::OptionButton, .index = 1, .tabIndex = 2},
};

const forms::FormDesign kDesign =
    test_support::PixelFormDesign("frmChoices", "Choices", 200, 100, kControls);

class ChoicesForm : public forms::Form {
public:
    explicit ChoicesForm(forms::Runtime& runtime) : Form(runtime, kDesign) {}
    forms::TextBox& Value() { return Find<forms::TextBox>("txtValue"); }
    forms::OptionButton& Choice(int16_t index) {
        return Find<forms::OptionButton>("optChoice", index);
    }
    bool disableOnLoad = false;

protected:
    void Form_Load() override {
        // The change is made from the load handler, so the test can tell whether one made while
        // the form is still loading also reaches the window.
        if (disableOnLoad) Value().SetEnabled(false);
    }
};

class ControlsEnabledTest : public ::testing::Test {
protected:
    ControlsEnabledTest() : runtime(fake, "Choices"), form(runtime) {}
    // Asks the window's side, not the control, so a test can compare what the control holds with
    // what its window was told.
    bool Shown(forms::Control& control) { return testing::ControlsOf(form).ShowsEnabled(control); }

    // The order of these three matters: the runtime takes the services and the form takes the
    // runtime, so each is built after what it uses and destroyed before it.
    testing::FakeServices fake;
    forms::Runtime runtime;
    ChoicesForm form;
};

TEST_F(ControlsEnabledTest, TheWindowShowsTheDesignsStateAndEveryChange) {
    form.disableOnLoad = true;
    form.Load();
    EXPECT_FALSE(form.Value().Enabled());
    EXPECT_FALSE(Shown(form.Value()));
    EXPECT_FALSE(form.Choice(0).Enabled());
    EXPECT_FALSE(Shown(form.Choice(0)));
    EXPECT_TRUE(Shown(form.Choice(1)));

    // The two options change in opposite directions, so a window stuck on one value fails one of
    // the checks.
    form.Choice(0).SetEnabled(true);
    form.Choice(1).SetEnabled(false);
    EXPECT_TRUE(Shown(form.Choice(0)));
    EXPECT_FALSE(Shown(form.Choice(1)));
}

// A new window starts from the design again, as every other property does.
TEST_F(ControlsEnabledTest, ALoadStartsFromTheDesign) {
    form.Load();
    // Both controls are set to the opposite of their design, so either state left over from the
    // first load would show after the second.
    form.Value().SetEnabled(false);
    form.Choice(0).SetEnabled(true);
    form.Unload();
    form.Load();
    EXPECT_TRUE(form.Value().Enabled());
    EXPECT_TRUE(Shown(form.Value()));
    EXPECT_FALSE(form.Choice(0).Enabled());
    EXPECT_FALSE(Shown(form.Choice(0)));
}

}  // namespace
}  // namespace velk
