// The settings in force: which forms of a policy value set a setting, and,
// per setting on its own, the computer's policy over the user's policy over
// the user's own stored value over the default.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "program_fixture.h"
#include "settings/policy_values.h"

namespace velk {
namespace {

using forms::PolicyScope;
using forms::PolicyValue;
using Kind = PolicyValue::Kind;

// Tests the reading of settings in two layers. The first tables give single policy values to the
// three converters, which return a setting or nothing. The fixture tests then put policies and
// stored texts into the fake, call LoadSettings, and check both the value and the Managed flag in
// the record it fills. Sources must be in place before the load, and SaveSettings is then run on
// the loaded record to show what a managed setting keeps out of the store.
PolicyValue Number(uint32_t number) { return {Kind::Number, number, {}}; }
PolicyValue Text(std::string text) { return {Kind::Text, 0, std::move(text)}; }
// A value that exists but is neither a number nor a text; the converters must treat it as setting
// nothing.
const PolicyValue kOtherType{Kind::Other, 0, {}};

// Names a value in failure traces. Text is put in quotes so that blanks and tabs at its ends can
// be seen.
std::string Describe(const PolicyValue& value) {
    switch (value.kind) {
    case Kind::None: return "none";
    case Kind::Number: return "number " + std::to_string(value.number);
    case Kind::Text: return "text \"" + value.text + "\"";
    case Kind::Other: return "other type";
    }
    // Reached only by a kind outside the four above; it gives the function a result on that path
    // too.
    return "?";
}

// The upper limit is the largest int16_t, the type of the result. 32768 must be refused, not
// wrapped to -32768, and so must 0xFFFFFFFF, which would become -1. Digits given as text are no
// number here.
TEST(PolicyValues, TheDurationIsANumberOfSecondsFrom1To32767) {
    const struct {
        PolicyValue value;
        std::optional<int16_t> seconds;
    } cases[] = {
        {Number(1), 1}, {Number(30), 30}, {Number(32767), 32767},
        {Number(0), std::nullopt}, {Number(32768), std::nullopt},
        {Number(0xFFFFFFFF), std::nullopt}, {Text("30"), std::nullopt},
        {kOtherType, std::nullopt}, {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.value));
        EXPECT_EQ(DurationFromPolicy(c.value), c.seconds);
    }
}

// The text reads red, green, blue, while the Color has red in its lowest byte: #FF8000 gives
// 0x0080FF. Digits may be of either case, and blanks or tabs may surround the text but not follow
// the hash. Black is the value 0, which is not the same as no colour.
TEST(PolicyValues, TheColourIsHashAndSixHexDigitsWithBlanksAround) {
    const struct {
        PolicyValue value;
        std::optional<Color> color;
    } cases[] = {
        {Text("#FF8000"), 0x0080FF}, {Text("#0a0B0c"), 0x0C0B0A}, {Text(" \t#000000 \t"), 0},
        {Text("#fff"), std::nullopt}, {Text("#12345G"), std::nullopt},
        {Text("#1234567"), std::nullopt}, {Text("# 123456"), std::nullopt},
        {Text("16777215"), std::nullopt}, {Text(""), std::nullopt},
        {Number(255), std::nullopt}, {kOtherType, std::nullopt}, {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.value));
        EXPECT_EQ(ColorFromPolicy(c.value), c.color);
    }
}

// Zero is a real choice, fixed order, and must stay distinct from no result. Policy is stricter
// than the user's store: 2 is refused here, while a stored 5 is taken as it is in the table
// further down.
TEST(PolicyValues, TheOrderIsOneForRandomOrZeroForFixed) {
    const struct {
        PolicyValue value;
        std::optional<int16_t> order;
    } cases[] = {
        {Number(1), 1}, {Number(0), 0}, {Number(2), std::nullopt},
        {Number(0xFFFFFFFF), std::nullopt}, {Text("1"), std::nullopt},
        {kOtherType, std::nullopt}, {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.value));
        EXPECT_EQ(OrderFromPolicy(c.value), c.order);
    }
}

// Unreadable means that a value is there but cannot serve as the setting, so the next source gets
// its turn as if it were absent. Traces print these as 0, 1 and 2.
enum class Source { Absent, Present, Unreadable };
enum class Winner { Computer, User, Own, Default };

// One setting's values from each source: each present one distinct, and one
// of each source that cannot be read as the setting.
struct SettingSources {
    const char* key;
    PolicyValue computer, user;
    // Text, because the store holds strings; the policy values carry their own kind.
    const char* own;
    PolicyValue unreadableComputer, unreadableUser;
    const char* unreadableOwn;
    // The results expected when that source wins, wide enough for a colour.
    int32_t fromComputer, fromUser, fromOwn;
};

// The unreadable values fail in different ways: a wrong kind, such as the number 0x0000FF for a
// colour, a number out of range, such as duration 0, or a malformed text, such as #12345 with five
// digits.
const SettingSources kSettings[] = {
    {"ImageDuration", Number(30), Number(20), "7", Text("30"), Number(0), "abc", 30, 20, 7},
    {"BgColor", Text("#FF0000"), Text(" #00ff00\t"), "255", Number(0x0000FF), Text("#12345"),
     "red", 0x0000FF, 0x00FF00, 255},
    {"RandomOrder", Number(0), Number(1), "5", kOtherType, Number(2), "", 0, 1, 5},
};

class PolicySettingsTest : public ProgramTest {
protected:
    // Any key other than the first two reads RandomOrder, so pass only the keys of kSettings.
    int32_t Field(const char* key) const {
        const std::string name = key;
        if (name == "ImageDuration") return settings.ImageDuration;
        if (name == "BgColor") return settings.BgColor;
        return settings.RandomOrder;
    }
    bool Managed(const char* key) const {
        const std::string name = key;
        if (name == "ImageDuration") return settings.Managed.ImageDuration;
        if (name == "BgColor") return settings.Managed.BgColor;
        return settings.Managed.RandomOrder;
    }

    // The loop below loads into this one record again and again, so LoadSettings must set value
    // and flag anew on every load; a leftover from the round before would fail the next.
    SaverSettingsRecord settings;
};

TEST_F(PolicySettingsTest, EachSettingTakesTheFirstSourceThatSetsIt) {
    using enum Source;
    const struct {
        Source computer, user, own;
        Winner winner;
    } cases[] = {
        {Absent, Absent, Absent, Winner::Default},
        {Absent, Absent, Present, Winner::Own},
        {Absent, Absent, Unreadable, Winner::Default},
        {Absent, Present, Present, Winner::User},
        {Absent, Unreadable, Present, Winner::Own},
        {Present, Present, Present, Winner::Computer},
        {Present, Unreadable, Unreadable, Winner::Computer},
        {Unreadable, Present, Present, Winner::User},
        {Unreadable, Present, Absent, Winner::User},
        {Unreadable, Unreadable, Present, Winner::Own},
        {Unreadable, Unreadable, Unreadable, Winner::Default},
    };
    // Eleven combinations for three settings make 33 rounds. In each round a single setting gets
    // its sources, so the rules are shown to hold for every setting on its own.
    for (const auto& c : cases) {
        for (const SettingSources& s : kSettings) {
            SCOPED_TRACE(::testing::Message()
                         << s.key << ": computer " << static_cast<int>(c.computer) << ", user "
                         << static_cast<int>(c.user) << ", own " << static_cast<int>(c.own));
            Fresh();
            // Absent means that no policy is set at all, not that an empty one is.
            if (c.computer != Absent) {
                SetPolicy(PolicyScope::Computer, s.key,
                          c.computer == Present ? s.computer : s.unreadableComputer);
            }
            if (c.user != Absent) {
                SetPolicy(PolicyScope::User, s.key, c.user == Present ? s.user : s.unreadableUser);
            }
            if (c.own != Absent) Store(s.key, c.own == Present ? s.own : s.unreadableOwn);
            // A copy taken before the load, to show below that loading does not write to the
            // store, not even to replace an unreadable value.
            const auto storedBefore = fake.store;

            // The fake stands in for both the store and the policies. A value that cannot be read
            // must lead to the next source, not to an error.
            EXPECT_NO_THROW(LoadSettings(fake, fake, settings));
            // The default is 1 for all three settings, hence the single number at the end.
            const int32_t expected = c.winner == Winner::Computer ? s.fromComputer
                                     : c.winner == Winner::User   ? s.fromUser
                                     : c.winner == Winner::Own    ? s.fromOwn
                                                                  : 1;
            EXPECT_EQ(Field(s.key), expected);
            // The flag also separates sources whose values agree: a RandomOrder of 1 may come from
            // the user's policy or the default, and a BgColor of 255 from the computer's policy or
            // the user's own value.
            EXPECT_EQ(Managed(s.key), c.winner == Winner::Computer || c.winner == Winner::User);
            EXPECT_EQ(fake.store, storedBefore);
        }
    }
}

// A policy manages its own setting only: the other two come from the store.
TEST_F(PolicySettingsTest, APolicyLeavesTheOtherSettingsToTheirOwnSources) {
    Store("ImageDuration", "7");
    Store("BgColor", "255");
    Store("RandomOrder", "0");
    // Blue 0x80 lands in the highest of the three colour bytes, giving 0x800000 below. The stored
    // 7 and 0 differ from the default 1, so finding them proves that the store was read.
    SetPolicy(PolicyScope::User, "BgColor", Text("#000080"));
    LoadSettings(fake, fake, settings);
    EXPECT_EQ(settings.ImageDuration, 7);
    EXPECT_EQ(settings.BgColor, 0x800000);
    EXPECT_EQ(settings.RandomOrder, 0);
    EXPECT_FALSE(settings.Managed.ImageDuration);
    EXPECT_TRUE(settings.Managed.BgColor);
    EXPECT_FALSE(settings.Managed.RandomOrder);
}

// Saving writes the settings that no policy manages, as always, and leaves
// the user's own value of a managed one as it was stored.
TEST_F(PolicySettingsTest, SavingPassesOverTheManagedSettings) {
    Store("ImageDuration", "7");
    Store("BgColor", "255");
    SetPolicy(PolicyScope::Computer, "ImageDuration", Number(45));
    SetPolicy(PolicyScope::User, "RandomOrder", Number(0));
    LoadSettings(fake, fake, settings);
    // Changes the one setting without a policy, so that the save has something new to write.
    settings.BgColor = 16777215;
    SaveSettings(fake, settings);
    // A single write is allowed. The duration in force is 45, but the stored 7 must survive, ready
    // for when the policy is lifted.
    EXPECT_EQ(fake.CallsStartingWith("SaveSetting"),
              std::vector<std::string>{"SaveSetting BgColor=16777215"});
    EXPECT_EQ(Stored("ImageDuration"), "7");
    // The user had no stored order, and saving must not create one from the policy's 0.
    EXPECT_EQ(Stored("RandomOrder"), std::nullopt);
}

}  // namespace
}  // namespace velk
