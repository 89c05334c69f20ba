// The settings dialog under policies, against the real program: it shows
// the value in force of every setting, the controls of a managed setting
// are disabled and the keyboard passes over them, and OK writes the
// settings no policy manages, as it always does, and never a managed one;
// Cancel writes nothing.
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/wine/config_dialog.h"

namespace velk::wine {
namespace {

// Colour 0x00336699 (blue 0x33, green 0x66, red 0x99) as stored.
constexpr const char* kBrown = "3368601";
constexpr COLORREF kBrownColor = RGB(0x99, 0x66, 0x33);

struct Policy {
    const char* key;  // kComputerPolicyKey or kUserPolicyKey
    const char* name;
    const char* type;
    const char* data;
};

struct ManagedCase {
    const char* name;
    std::vector<Policy> policies;
    StoredSettings stored;  // the user's own values before
    std::vector<UserStep> steps;
    // What the dialog shows.
    const char* durationText;
    COLORREF swatch;
    bool randomOrder;
    bool durationManaged, colorManaged, orderManaged;
    StoredSettings after;  // the user's own values once the dialog has gone
};

void PrintTo(const ManagedCase& c, std::ostream* out) { *out << c.name; }

// The stored bytes of texts as the program and reg.exe write them: REG_SZ,
// the terminating zero included.
std::vector<StoredValue> AsStored(const StoredSettings& texts) {
    std::vector<StoredValue> values;
    for (const auto& [name, text] : texts) {
        values.push_back({name, REG_SZ, text + std::string(1, '\0')});
    }
    return values;
}

class ConfigManaged : public ConfigDialogTest, public ::testing::WithParamInterface<ManagedCase> {};

TEST_P(ConfigManaged, ShowsTheValuesInForceAndSavesOnlyTheOthers) {
    const ManagedCase& c = GetParam();
    for (const Policy& policy : c.policies) {
        ASSERT_TRUE(RegAddValue(policy.key, policy.name, policy.type, policy.data))
            << "reg add of " << policy.key << "\\" << policy.name << " failed";
    }
    Store(c.stored);
    OpenDialog();

    EXPECT_EQ(ControlText(dialog.time), c.durationText);
    EXPECT_EQ(SwatchColor(), c.swatch);
    EXPECT_EQ(IsChecked(dialog.random), c.randomOrder);
    EXPECT_EQ(IsChecked(dialog.sameOrder), !c.randomOrder);
    const struct {
        HWND ConfigDialog::*control;
        bool enabled;
    } states[] = {
        {&ConfigDialog::time, !c.durationManaged}, {&ConfigDialog::arrows, !c.durationManaged},
        {&ConfigDialog::color, !c.colorManaged},   {&ConfigDialog::swatch, true},
        {&ConfigDialog::random, !c.orderManaged},  {&ConfigDialog::sameOrder, !c.orderManaged},
        {&ConfigDialog::ok, true},                 {&ConfigDialog::cancel, true},
        {&ConfigDialog::about, true},
    };
    for (const auto& state : states) {
        const HWND control = dialog.*state.control;
        EXPECT_EQ(::IsWindowEnabled(control) != FALSE, state.enabled) << dialog.NameOf(control);
    }
    EXPECT_TRUE(SavePng(dialog.window, std::string("policy_") + c.name + ".png"));

    Perform(c.steps);
    ASSERT_TRUE(WaitForDialogToEnd()) << "the dialog is still open";
    const auto stored = ReadSettings();
    if (c.after.empty()) {
        EXPECT_EQ(stored, std::nullopt) << "the settings key was made";
    } else {
        EXPECT_EQ(stored, std::optional(AsStored(c.after)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Policy, ConfigManaged,
    ::testing::Values(
        // The own duration in a form the program never writes, so that a
        // rewrite would show; the order click is saved as always.
        ManagedCase{"DurationByComputerPolicy",
                    {{kComputerPolicyKey, "ImageDuration", "REG_DWORD", "45"}},
                    {{"ImageDuration", " 7"}, {"BgColor", kBrown}, {"RandomOrder", "1"}},
                    {Click(&ConfigDialog::sameOrder), Click(&ConfigDialog::ok)},
                    "45", kBrownColor, true, true, false, false,
                    {{"ImageDuration", " 7"}, {"BgColor", kBrown}, {"RandomOrder", "0"}}},
        ManagedCase{"ColorByUserPolicy",
                    {{kUserPolicyKey, "BgColor", "REG_SZ", "#00ff00"}},
                    {{"ImageDuration", "7"}, {"RandomOrder", "1"}},
                    {Click(&ConfigDialog::sameOrder), Click(&ConfigDialog::ok)},
                    "7", RGB(0, 0xFF, 0), true, false, true, false,
                    {{"ImageDuration", "7"}, {"RandomOrder", "0"}}},
        // A click on a disabled option changes nothing.
        ManagedCase{"OrderByComputerPolicy",
                    {{kComputerPolicyKey, "RandomOrder", "REG_DWORD", "0"}},
                    {{"ImageDuration", "7"}, {"BgColor", kBrown}, {"RandomOrder", "5"}},
                    {Click(&ConfigDialog::random), Click(&ConfigDialog::ok)},
                    "7", kBrownColor, false, false, false, true,
                    {{"ImageDuration", "7"}, {"BgColor", kBrown}, {"RandomOrder", "5"}}},
        ManagedCase{"AllManagedOkWritesNothing",
                    {{kComputerPolicyKey, "ImageDuration", "REG_DWORD", "3"},
                     {kUserPolicyKey, "BgColor", "REG_SZ", "#000080"},
                     {kUserPolicyKey, "RandomOrder", "REG_DWORD", "1"}},
                    {},
                    {Click(&ConfigDialog::ok)},
                    "3", RGB(0, 0, 0x80), true, true, true, true,
                    {}},
        ManagedCase{"CancelWritesNothing",
                    {{kUserPolicyKey, "BgColor", "REG_SZ", "#000080"}},
                    {{"ImageDuration", "5"}, {"BgColor", kBrown}, {"RandomOrder", "5"}},
                    {Click(&ConfigDialog::sameOrder), Click(&ConfigDialog::cancel)},
                    "5", RGB(0, 0, 0x80), true, false, true, false,
                    {{"ImageDuration", "5"}, {"BgColor", kBrown}, {"RandomOrder", "5"}}}),
    [](const ::testing::TestParamInfo<ManagedCase>& info) { return std::string(info.param.name); });

class ConfigManagedKeys : public ConfigDialogTest {};

// Tab passes over every disabled control: with all three settings managed
// it walks the buttons and the colour box only.
TEST_F(ConfigManagedKeys, TabPassesOverTheDisabledControls) {
    ASSERT_TRUE(RegAddValue(kComputerPolicyKey, "ImageDuration", "REG_DWORD", "3"));
    ASSERT_TRUE(RegAddValue(kComputerPolicyKey, "BgColor", "REG_SZ", "#000080"));
    ASSERT_TRUE(RegAddValue(kUserPolicyKey, "RandomOrder", "REG_DWORD", "0"));
    OpenDialog();
    ASSERT_EQ(dialog.NameOf(Focus()), "cmdOk");
    std::vector<std::string> walk;
    for (int i = 0; i < 4; ++i) {
        PressKeys("Tab");
        walk.push_back(dialog.NameOf(Focus()));
    }
    EXPECT_EQ(walk, (std::vector<std::string>{"cmdCancel", "cmdAbout", "txtBgColor", "cmdOk"}));
}

}  // namespace
}  // namespace velk::wine
