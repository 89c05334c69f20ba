// What reaches the registry when the user ends the dialog: OK (by Enter in
// a text box or a click) saves the three settings and nothing else; Cancel,
// the title bar's close button and Alt+F4 save nothing, whatever was
// changed; Escape neither saves nor closes.
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/wine/config_dialog.h"

namespace velk::wine {
namespace {

// Colour 0x00336699 (blue 0x33, green 0x66, red 0x99) as stored.
constexpr const char* kBrown = "3368601";

struct EndCase {
    const char* name;
    StoredSettings stored;
    std::vector<UserStep> steps;
    StoredSettings expected;  // what the registry holds once the dialog has gone
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

std::string CaseName(const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; }

// Replaces the duration box's text, as a user does: click into it, select
// everything, type.
std::vector<UserStep> TypeDuration(const char* text, std::vector<UserStep> then) {
    std::vector<UserStep> steps{Click(&ConfigDialog::time), Keys("ctrl+a"), TypeText(text)};
    steps.insert(steps.end(), then.begin(), then.end());
    return steps;
}

class ConfigEnds : public ConfigDialogTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ConfigEnds, WritesExactlyWhatItShould) {
    const EndCase& c = GetParam();
    Store(c.stored);
    OpenDialog();
    Perform(c.steps);
    ASSERT_TRUE(WaitForDialogToEnd()) << "the dialog is still open";
    EXPECT_EQ(StoredTexts(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ok, ConfigEnds,
    ::testing::Values(
        EndCase{"EnterSavesTypedDuration",
                {{"ImageDuration", "7"}, {"BgColor", kBrown}, {"RandomOrder", "5"}},
                TypeDuration("9", {Keys("Return")}),
                {{"ImageDuration", "9"}, {"BgColor", kBrown}, {"RandomOrder", "5"}}},
        EndCase{"EnterWithNothingStored",
                {},
                TypeDuration("9", {Keys("Return")}),
                {{"ImageDuration", "9"}, {"BgColor", "1"}, {"RandomOrder", "1"}}},
        EndCase{"EnterInTheSwatch",
                {{"ImageDuration", "7"}, {"BgColor", kBrown}, {"RandomOrder", "0"}},
                {Click(&ConfigDialog::swatch), Keys("Return")},
                {{"ImageDuration", "7"}, {"BgColor", kBrown}, {"RandomOrder", "0"}}},
        EndCase{"OrderClickedThenOkClicked",
                {{"ImageDuration", "7"}, {"BgColor", kBrown}, {"RandomOrder", "1"}},
                {Click(&ConfigDialog::sameOrder), Click(&ConfigDialog::ok)},
                {{"ImageDuration", "7"}, {"BgColor", kBrown}, {"RandomOrder", "0"}}},
        EndCase{"RandomClickedThenOkClicked",
                {{"ImageDuration", "7"}, {"BgColor", kBrown}, {"RandomOrder", "0"}},
                {Click(&ConfigDialog::random), Click(&ConfigDialog::ok)},
                {{"ImageDuration", "7"}, {"BgColor", kBrown}, {"RandomOrder", "1"}}},
        // Text that is no number keeps the duration loaded with the dialog.
        EndCase{"LettersKeepTheLoadedDuration",
                {{"ImageDuration", "7"}, {"BgColor", kBrown}, {"RandomOrder", "1"}},
                TypeDuration("abc", {Keys("Return")}),
                {{"ImageDuration", "7"}, {"BgColor", kBrown}, {"RandomOrder", "1"}}},
        EndCase{"NegativeDurationSavedAsTyped",
                {{"ImageDuration", "7"}, {"BgColor", kBrown}, {"RandomOrder", "1"}},
                TypeDuration("-3", {Keys("Return")}),
                {{"ImageDuration", "-3"}, {"BgColor", kBrown}, {"RandomOrder", "1"}}}),
    CaseName);

// Every way out but OK drops the changes: a new duration and the other order.
const StoredSettings kOdd{{"ImageDuration", "5"}, {"BgColor", kBrown}, {"RandomOrder", "5"}};

std::vector<UserStep> ChangeEverythingThen(std::vector<UserStep> then) {
    return TypeDuration("3", [&] {
        std::vector<UserStep> steps{Click(&ConfigDialog::sameOrder)};
        steps.insert(steps.end(), then.begin(), then.end());
        return steps;
    }());
}

INSTANTIATE_TEST_SUITE_P(
    WithoutSaving, ConfigEnds,
    ::testing::Values(
        EndCase{"CancelClicked", kOdd, ChangeEverythingThen({Click(&ConfigDialog::cancel)}), kOdd},
        EndCase{"CloseButtonClicked", kOdd, ChangeEverythingThen({CloseButton()}), kOdd},
        EndCase{"AltF4", kOdd, ChangeEverythingThen({Keys("alt+F4")}), kOdd},
        // From "In the same Order", Tab goes round to OK, then to Cancel;
        // Enter presses the focused button, not the default one.
        EndCase{"EnterOnFocusedCancel", kOdd,
                ChangeEverythingThen({Keys("Tab"), Keys("Tab"), Keys("Return")}), kOdd},
        EndCase{"CancelWithNothingStored", {}, ChangeEverythingThen({Click(&ConfigDialog::cancel)}),
                {}}),
    CaseName);

// Escape presses nothing: no button is the dialog's cancel button.
struct EscapeCase {
    const char* name;
    std::vector<UserStep> before;
};

void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.name; }

class ConfigEscape : public ConfigDialogTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(ConfigEscape, LeavesTheDialogOpenAndSavesNothing) {
    Store(kOdd);
    OpenDialog();
    Perform(GetParam().before);
    const std::string time = ControlText(dialog.time);
    const HWND focus = Focus();
    PressKeys("Escape");
    // Long enough for a close to have shown: closing takes about 0.1 s,
    // longer when emulated.
    ::Sleep(EmulationAllowanceMs(500));
    ASSERT_TRUE(DialogRunning());
    EXPECT_TRUE(::IsWindowVisible(dialog.window));
    EXPECT_EQ(ControlText(dialog.time), time);
    EXPECT_EQ(Focus(), focus) << dialog.NameOf(Focus());
    EXPECT_EQ(StoredTexts(), kOdd);
    // The keyboard did reach the dialog: the next key still moves the focus,
    // so Escape, which came before it, has been handled, and the dialog is
    // still there after it.
    PressKeys("Tab");
    EXPECT_NE(Focus(), focus);
    EXPECT_TRUE(DialogRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Focus, ConfigEscape,
    ::testing::Values(EscapeCase{"OnOk", {}},
                      EscapeCase{"OnCancel", {Keys("Tab")}},
                      EscapeCase{"InDurationAfterTyping",
                                 {Click(&ConfigDialog::time), TypeText("3")}}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velk::wine
