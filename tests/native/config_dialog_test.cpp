// The settings dialog: what it shows, what OK saves, what Cancel and the
// close button drop, the colour chooser and the About message.
#include <gtest/gtest.h>

#include <optional>

#include "config/frm_config.h"
#include "platform/policy_store.h"
#include "program_fixture.h"

namespace velk {
namespace {

// Works the dialog through its controls and reads the outcome from the calls and stored values
// that the fake services keep. The tests that walk a table call Fresh for each row, through Reopen
// or directly, so that one row's saves, messages and quit request are not taken for the next
// one's.
class ConfigDialogTest : public ProgramTest {
protected:
    // Opens the dialog over the stored settings (nullptr: not stored).
    void Open(const char* duration, const char* color, const char* order) {
        // The values have to be stored before Run, because the dialog reads them while it opens.
        if (duration) Store("ImageDuration", duration);
        if (color) Store("BgColor", color);
        if (order) Store("RandomOrder", order);
        Run("/c");
        ASSERT_FALSE(exitCode.has_value());
        ASSERT_TRUE(dialog().IsLoaded());
    }
    void Reopen(const char* duration, const char* color, const char* order) {
        Fresh();
        Open(duration, color, order);
    }

    FrmConfig& dialog() { return frmConfig(); }
    void Type(std::string text) { testing::ControlsOf(dialog()).Type(dialog().txtTime, std::move(text)); }
    // Raises the click on the form directly, without asking whether the control is enabled. The
    // policy test relies on this to click a disabled option.
    void Click(forms::Control& control) { dialog().RaiseControlClick(control); }
    // 0 when "In the same Order" is selected, 1 for "Random Order".
    int SelectedOrder() {
        // Both options are read, so that a state with none or both selected is reported instead of
        // passing as one of the two orders.
        const bool same = dialog().OptPicOrder(0).Value();
        const bool random = dialog().OptPicOrder(1).Value();
        EXPECT_NE(same, random) << "exactly one order option is selected";
        return random ? 1 : 0;
    }
    // The saves come in the order they were made. Comparing the whole list therefore checks the
    // sequence and the absence of further saves as well as the values.
    std::vector<std::string> Saves() const { return fake.CallsStartingWith("SaveSetting"); }

    // Closed means unloaded, with the window destroyed and the program asked to quit. It also
    // demands that no message box was shown, so a test that opens the About message cannot end
    // with it.
    void ExpectClosed() {
        EXPECT_FALSE(dialog().IsLoaded());
        EXPECT_TRUE(fake.WindowOf(dialog()).destroyed);
        EXPECT_TRUE(fake.quitRequested);
        EXPECT_TRUE(fake.messageBoxes.empty());
    }
};

TEST_F(ConfigDialogTest, ShowsTheStoredSettings) {
    // The rows cover the conversions. "2.5" rounds to the even neighbour 2 and "0.4" to 0, which
    // selects the same order, while any other whole number, such as 5 or -1, selects random.
    // "40000" does not fit 16 bits and "2147483648" is one above the largest signed 32-bit number,
    // so both fall back to the default 1. The empty order in the last row is a stored text, unlike
    // nullptr, and falls back too.
    const struct {
        const char *duration, *color, *order;
        const char* text;
        Color swatch;
        int selected;
    } cases[] = {
        {nullptr, nullptr, nullptr, "1", 1, 1},
        {"7", "255", "0", "7", 255, 0},
        {"7", "255", "5", "7", 255, 1},
        {"-3", "0", "1", "-3", 0, 1},
        {"0", "16777215", "-1", "0", 16777215, 1},
        {"2.5", "1", "0.4", "2", 1, 0},
        // A bad stored value shows its default.
        {"abc", "x", "zz", "1", 1, 1},
        {"40000", "2147483648", "", "1", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.duration ? c.duration : "-") << " / "
                                          << (c.color ? c.color : "-") << " / "
                                          << (c.order ? c.order : "-"));
        Reopen(c.duration, c.color, c.order);
        EXPECT_EQ(dialog().txtTime.Text(), c.text);
        EXPECT_EQ(dialog().txtBgColor.BackColor(), c.swatch);
        EXPECT_EQ(SelectedOrder(), c.selected);
        EXPECT_TRUE(fake.WindowOf(dialog()).visible);
        EXPECT_EQ(dialog().Caption(), "Velk Screensaver Configuration");
        EXPECT_TRUE(fake.messageBoxes.empty());
        // Opening alone writes nothing, not even to replace a bad stored value.
        EXPECT_EQ(Saves(), std::vector<std::string>{});
    }
}

// OK without an edit writes all three settings as loaded, a good value in
// place of a bad stored one; the order other than 0 and 1 is kept.
TEST_F(ConfigDialogTest, OkWithoutAnEditSavesWhatWasLoaded) {
    // The order 5 is shown as random, yet it is saved as 5, because without a click the loaded
    // number stays. The colour -1 is a valid 32-bit number and is kept, whereas "x" is replaced by
    // the default 1.
    const struct {
        const char *duration, *color, *order;
        std::vector<std::string> saves;
    } cases[] = {
        {nullptr, nullptr, nullptr,
         {"SaveSetting ImageDuration=1", "SaveSetting BgColor=1", "SaveSetting RandomOrder=1"}},
        {"7", "255", "5",
         {"SaveSetting ImageDuration=7", "SaveSetting BgColor=255", "SaveSetting RandomOrder=5"}},
        {"abc", "x", "zz",
         {"SaveSetting ImageDuration=1", "SaveSetting BgColor=1", "SaveSetting RandomOrder=1"}},
        {"-3", "-1", "0",
         {"SaveSetting ImageDuration=-3", "SaveSetting BgColor=-1", "SaveSetting RandomOrder=0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saves[0]);
        Reopen(c.duration, c.color, c.order);
        Click(dialog().cmdOk);
        EXPECT_EQ(Saves(), c.saves);
        ExpectClosed();
    }
}

// Whatever is typed, OK saves the edited colour and order without a
// message; text that is no 16-bit number keeps the loaded duration.
TEST_F(ConfigDialogTest, OkSavesTheTypedDurationOrKeepsTheLoadedOne) {
    // The loaded duration is 7, so a saved "7" means that the text was refused. Halves go to the
    // even neighbour: "2.5" gives 2 and "3.5" gives 4. The limits are -32768 and 32767, so
    // "-32769" is refused and "32767" is taken. Spaces around a number are dropped, but "1e3" is
    // refused although 1000 would fit.
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"abc", "7"}, {"", "7"},    {"2.5", "2"},  {"3.5", "4"},   {"0", "0"},
        {"-3", "-3"}, {"40000", "7"}, {"-32769", "7"}, {"32767", "32767"}, {" 9 ", "9"},
        {"1e3", "7"}, {"5 seconds", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        Reopen("7", "255", "1");
        Type(c.typed);
        // The answer has to be queued before the click that opens the chooser. Red is the lowest
        // byte of a colour, so these parts make 0x123456, which is the 1193046 expected below.
        // Three different bytes would show a swapped order.
        fake.chooserAnswers = {Rgb(0x56, 0x34, 0x12)};
        Click(dialog().cmdColor);
        Click(dialog().OptPicOrder(0));
        Click(dialog().cmdOk);
        EXPECT_EQ(Saves(), (std::vector<std::string>{"SaveSetting ImageDuration=" +
                                                         std::string(c.saved),
                                                     "SaveSetting BgColor=1193046",
                                                     "SaveSetting RandomOrder=0"}));
        EXPECT_EQ(Stored("ImageDuration"), c.saved);
        ExpectClosed();
    }
}

TEST_F(ConfigDialogTest, AnOrderClickChangesTheRecordAndCancelSavesNothing) {
    Open("7", "255", "1");
    Click(dialog().OptPicOrder(0));
    // An order click goes into the shared settings record at once, without waiting for OK. Cancel
    // therefore protects only what is stored.
    EXPECT_EQ(SaverSettings().RandomOrder, 0);
    EXPECT_EQ(SelectedOrder(), 0);
    Click(dialog().OptPicOrder(1));
    EXPECT_EQ(SaverSettings().RandomOrder, 1);
    // Ends on 0, so that the record differs from the stored 1 and a save by Cancel would be
    // noticed.
    Click(dialog().OptPicOrder(0));
    Type("3");
    Click(dialog().cmdCancel);
    EXPECT_EQ(Saves(), std::vector<std::string>{});
    EXPECT_EQ(Stored("RandomOrder"), "1");
    EXPECT_EQ(Stored("ImageDuration"), "7");
    ExpectClosed();
}

// The swatch takes the chooser's colour after every return: the one
// confirmed, or after a Cancel the one last confirmed, black at first.
TEST_F(ConfigDialogTest, TheSwatchFollowsTheColorChooser) {
    using Answer = std::optional<Color>;
    // Each row has one swatch for each answer, and nullopt stands for a Cancel in the chooser. In
    // the second row the loaded colour is 255, yet the Cancel turns the swatch to 0, because the
    // chooser's last colour does not start from the settings. In the fourth row both Cancels
    // repeat 16711680, the last confirmed colour, and not the earlier 255.
    const struct {
        const char* name;
        std::vector<Answer> answers;
        std::vector<Color> swatches;
    } cases[] = {
        {"confirmed", {Answer(65280)}, {65280}},
        {"cancelled at first", {std::nullopt}, {0}},
        {"cancelled after a confirmation", {Answer(65280), std::nullopt}, {65280, 65280}},
        {"confirmed twice then cancelled twice",
         {Answer(255), Answer(16711680), std::nullopt, std::nullopt},
         {255, 16711680, 16711680, 16711680}},
        {"black confirmed", {Answer(0)}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen("7", "255", "1");
        fake.chooserAnswers.assign(c.answers.begin(), c.answers.end());
        std::vector<Color> swatches;
        for (size_t i = 0; i < c.answers.size(); ++i) {
            Click(dialog().cmdColor);
            // Over the dialog, which it disables while it is open.
            EXPECT_EQ(fake.chooserOwner, dialog().hWnd());
            swatches.push_back(dialog().txtBgColor.BackColor());
        }
        EXPECT_EQ(swatches, c.swatches);
        // Unlike an order click, a chosen colour stays in the swatch until OK, so the record still
        // has the loaded 255.
        EXPECT_EQ(SaverSettings().BgColor, 255);  // only OK takes the swatch
        Click(dialog().cmdOk);
        // OK saves the swatch as it stands. After the row with only a Cancel this stores 0 in
        // place of 255.
        EXPECT_EQ(Stored("BgColor"), std::to_string(c.swatches.back()));
        ExpectClosed();
    }
}

TEST_F(ConfigDialogTest, AChosenColorThenCancelSavesNothing) {
    Open("7", "255", "0");
    // The chooser is confirmed here and only the dialog is cancelled, so the swatch has a new
    // colour that must not be saved.
    fake.chooserAnswers = {std::optional<Color>(65280)};
    Click(dialog().cmdColor);
    Click(dialog().cmdCancel);
    EXPECT_EQ(Saves(), std::vector<std::string>{});
    EXPECT_EQ(Stored("BgColor"), "255");
    ExpectClosed();
}

// Closing by the window's own close button is a Cancel.
TEST_F(ConfigDialogTest, TheCloseButtonSavesNothing) {
    Open("7", "255", "0");
    // Both edits differ from the stored values, so a close that saved them would show.
    Type("9");
    Click(dialog().OptPicOrder(1));
    dialog().RaiseCloseRequest();
    EXPECT_EQ(Saves(), std::vector<std::string>{});
    ExpectClosed();
}

TEST_F(ConfigDialogTest, AboutShowsTheCreditsInFourLines) {
    Open(nullptr, nullptr, nullptr);
    Click(dialog().cmdAbout);
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    const testing::MessageBoxShown& about = fake.messageBoxes[0];
    EXPECT_EQ(about.title, "About Velk Screensaver");
    EXPECT_EQ(about.kind, forms::MessageKind::Plain);

    std::vector<std::string> lines;
    size_t start = 0;
    // Cuts the text at each CR LF pair and goes on 2 characters later. The part after the last
    // pair is added below the loop, so four lines mean three pairs.
    for (size_t end; (end = about.text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(about.text.substr(start, end - start));
    }
    lines.push_back(about.text.substr(start));
    ASSERT_EQ(lines.size(), 4u) << about.text;
    for (const std::string& line : lines) {
        // A CR or LF without its partner was not cut above and would still be inside a line.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a lone line break";
    }
    const std::string created = "Created By :  ";
    const std::string website = "Website      :   ";
    EXPECT_TRUE(lines[0].starts_with(created)) << lines[0];
    EXPECT_GT(lines[0].size(), created.size());
    // The character right after the prefix must not be a space. Together with starts_with this
    // fixes the number of spaces after the colon, while the name itself is left open.
    EXPECT_NE(lines[0][created.size()], ' ');
    EXPECT_TRUE(lines[1].starts_with(std::string(23, ' ') + "(")) << lines[1];
    EXPECT_TRUE(lines[1].ends_with(")")) << lines[1];
    // 23 spaces and the two brackets make 25 characters, so a longer line has something between
    // the brackets. Its first character is at index 24.
    EXPECT_GT(lines[1].size(), 25u);
    EXPECT_NE(lines[1][24], ' ');
    EXPECT_TRUE(lines[2].starts_with(website)) << lines[2];
    EXPECT_GT(lines[2].size(), website.size());
    EXPECT_NE(lines[2][website.size()], ' ');
    EXPECT_EQ(lines[3], "Do visit the site again for more free stuff.");

    // The dialog stays open and unchanged.
    EXPECT_TRUE(dialog().IsLoaded());
    // Nothing was stored for this test, so 1 is the default duration.
    EXPECT_EQ(dialog().txtTime.Text(), "1");
    EXPECT_EQ(Saves(), std::vector<std::string>{});
    EXPECT_FALSE(fake.quitRequested);
}

// A setting that a policy manages shows its value in force with its controls
// disabled; OK saves the others as it always does, and never the managed
// one, whose own stored value stays as it was.
TEST_F(ConfigDialogTest, AManagedSettingShowsItsValueWithItsControlsDisabled) {
    using forms::PolicyScope;
    using Kind = forms::PolicyValue::Kind;
    // Each policy value differs from the stored 7, 255 and 1, so the dialog shows which of them is
    // in force. The text "#102030" names red first, while a colour number keeps red in its lowest
    // byte, hence 0x302010. The saves leave out the managed setting.
    const struct {
        const char* name;
        PolicyScope scope;
        const char* key;
        forms::PolicyValue value;
        const char* text;
        Color swatch;
        int order;
        std::vector<std::string> saves;
    } cases[] = {
        {"duration", PolicyScope::Computer, "ImageDuration", {Kind::Number, 300, {}}, "300", 255,
         1, {"SaveSetting BgColor=255", "SaveSetting RandomOrder=1"}},
        {"colour", PolicyScope::User, "BgColor", {Kind::Text, 0, "#102030"}, "7", 0x302010, 1,
         {"SaveSetting ImageDuration=7", "SaveSetting RandomOrder=1"}},
        {"order", PolicyScope::User, "RandomOrder", {Kind::Number, 0, {}}, "7", 255, 0,
         {"SaveSetting ImageDuration=7", "SaveSetting BgColor=255"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh is called here instead of Reopen, because the policy has to be set after the reset
        // and before the dialog opens.
        Fresh();
        SetPolicy(c.scope, c.key, c.value);
        Open("7", "255", "1");
        EXPECT_EQ(dialog().txtTime.Text(), c.text);
        EXPECT_EQ(dialog().txtBgColor.BackColor(), c.swatch);
        EXPECT_EQ(SelectedOrder(), c.order);

        const std::string key = c.key;
        testing::FakeControlPeer& peer = testing::ControlsOf(dialog());
        // A control is disabled just when the policy's key is its own setting. The duration has
        // two such controls, the text box and the up-down beside it.
        EXPECT_EQ(peer.ShowsEnabled(dialog().txtTime), key != "ImageDuration");
        EXPECT_EQ(peer.ShowsEnabled(dialog().UpDown1), key != "ImageDuration");
        EXPECT_EQ(peer.ShowsEnabled(dialog().cmdColor), key != "BgColor");
        EXPECT_EQ(peer.ShowsEnabled(dialog().OptPicOrder(0)), key != "RandomOrder");
        EXPECT_EQ(peer.ShowsEnabled(dialog().OptPicOrder(1)), key != "RandomOrder");
        // The swatch stays enabled even when the colour is managed; only the button that opens the
        // chooser is disabled.
        for (forms::Control* other : {static_cast<forms::Control*>(&dialog().txtBgColor),
                                      static_cast<forms::Control*>(&dialog().cmdOk),
                                      static_cast<forms::Control*>(&dialog().cmdCancel),
                                      static_cast<forms::Control*>(&dialog().cmdAbout)}) {
            EXPECT_TRUE(peer.ShowsEnabled(*other)) << other->Name();
        }

        // A click that reaches a disabled order option changes nothing.
        Click(dialog().OptPicOrder(c.order == 0 ? 1 : 0));
        // With a managed order of 0, the click on option 1 leaves 0 selected. In the other rows
        // the order is 1, the click goes to option 0, and 1 - 1 gives the 0 expected.
        EXPECT_EQ(SelectedOrder(), key == "RandomOrder" ? c.order : 1 - c.order);
        // Puts the order back to 1, which the saves of the first two rows expect. In the managed
        // row this click has no effect either.
        Click(dialog().OptPicOrder(1));
        Click(dialog().cmdOk);
        EXPECT_EQ(Saves(), c.saves);
        // Still the text that Open stored, not the policy's value.
        EXPECT_EQ(Stored(c.key), key == "ImageDuration" ? "7" : key == "BgColor" ? "255" : "1");
        ExpectClosed();
    }
}

TEST_F(ConfigDialogTest, CancelSavesNothingUnderAPolicy) {
    SetPolicy(forms::PolicyScope::Computer, "RandomOrder",
              {forms::PolicyValue::Kind::Number, 0, {}});
    Open("7", "255", "1");
    // Edits a setting that the policy leaves free, so that Cancel has a change to drop.
    Type("3");
    Click(dialog().cmdCancel);
    EXPECT_EQ(Saves(), std::vector<std::string>{});
    ExpectClosed();
}

}  // namespace
}  // namespace velk
