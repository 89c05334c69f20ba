// The three settings in the per-user store: defaults, decimal text, round
// trip, and bad stored values that must not trap the user.
#include <gtest/gtest.h>

#include "program_fixture.h"

namespace velk {
namespace {

// The load and save functions on their own, with a record of the test's.
class SettingsTest : public ProgramTest {
protected:
    // The velk:: prefix is needed here and in SaveSettings: without it the name would find this
    // member function instead of the free one.
    void LoadSettings() { velk::LoadSettings(fake, settings); }
    void SaveSettings() { velk::SaveSettings(fake, settings); }
    // Hides the accessor of ProgramTest, which reads from the running program. These tests start
    // none, so that accessor would throw on the empty optional.
    SaverSettingsRecord& SaverSettings() { return settings; }

    SaverSettingsRecord settings;
};

TEST_F(SettingsTest, NothingStoredLoadsOneOneOne) {
    LoadSettings();
    EXPECT_EQ(SaverSettings().ImageDuration, 1);
    EXPECT_EQ(SaverSettings().BgColor, 1);
    EXPECT_EQ(SaverSettings().RandomOrder, 1);
    // The recorded calls show that each key is asked for once, in this order, even when the store
    // is empty.
    EXPECT_EQ(fake.CallsStartingWith("GetSetting"),
              (std::vector<std::string>{"GetSetting ImageDuration", "GetSetting BgColor",
                                        "GetSetting RandomOrder"}));
}

TEST_F(SettingsTest, SavesDecimalTextKeyByKeyInItsOrder) {
    // 16777215 is 0xFFFFFF, which needs the 32-bit field. The fourth member is left empty and is
    // not among the saved keys.
    SaverSettings() = {10, 16777215, 1, {}};
    SaveSettings();
    EXPECT_EQ(fake.CallsStartingWith("SaveSetting"),
              (std::vector<std::string>{"SaveSetting ImageDuration=10",
                                        "SaveSetting BgColor=16777215",
                                        "SaveSetting RandomOrder=1"}));
    // Three entries and no more, so nothing besides the three keys reached the store.
    EXPECT_EQ(fake.store.size(), 3u);
    EXPECT_EQ(Stored("ImageDuration"), "10");
    EXPECT_EQ(Stored("BgColor"), "16777215");
    EXPECT_EQ(Stored("RandomOrder"), "1");
}

TEST_F(SettingsTest, RoundTripKeepsEveryValue) {
    // The records cover both ends of the 16-bit fields and of the 32-bit colour. The lowest int is
    // written as a subtraction because 2147483648 itself does not fit in an int.
    const SaverSettingsRecord records[] = {
        {0, 0, 0, {}},
        {-3, -1, 5, {}},
        {32767, 2147483647, -32768, {}},
        {-32768, -2147483647 - 1, 32767, {}},
        {7, 0x00ABCDEF, 2, {}},
    };
    for (const SaverSettingsRecord& record : records) {
        SCOPED_TRACE(record.ImageDuration);
        SaverSettings() = record;
        SaveSettings();
        // Clears the record between saving and loading. Otherwise a load that did nothing would
        // still find the right values in it.
        SaverSettings() = {};
        LoadSettings();
        EXPECT_EQ(SaverSettings().ImageDuration, record.ImageDuration);
        EXPECT_EQ(SaverSettings().BgColor, record.BgColor);
        EXPECT_EQ(SaverSettings().RandomOrder, record.RandomOrder);
    }
}

// The texts go straight into the store, since saving writes whole numbers only. A tie goes to the
// even neighbour: 2.5 gives 2, but 3.5 gives 4.
TEST_F(SettingsTest, StoredTextConvertsWithHalvesToEven) {
    const struct {
        const char* duration;
        int16_t expected;
    } cases[] = {{"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {" 12 ", 12}, {"+4", 4}, {"007", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        Store("ImageDuration", c.duration);
        LoadSettings();
        EXPECT_EQ(SaverSettings().ImageDuration, c.expected);
    }
}

// A value that does not convert loads as a missing key would, "1", without
// an error, and leaves the other two keys as stored.
TEST_F(SettingsTest, ABadStoredValueLoadsAsOne) {
    // The range depends on the key: 32768 is one too many for the 16-bit RandomOrder, and
    // 2147483648 for the 32-bit BgColor. 4294967295 must not wrap round to -1.
    const struct {
        const char* key;
        const char* text;
    } cases[] = {
        {"ImageDuration", "abc"},   {"ImageDuration", ""},      {"ImageDuration", "40000"},
        {"ImageDuration", "-32769"}, {"ImageDuration", "1e3"},  {"BgColor", "red"},
        {"BgColor", ""},            {"BgColor", "2147483648"},  {"BgColor", "4294967295"},
        {"BgColor", "&HFFFFFF"},    {"RandomOrder", "yes"},     {"RandomOrder", "32768"},
        {"RandomOrder", " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=\"" + c.text + "\"");
        // None of the good values is 1, so a key that wrongly fell back to its default would be
        // noticed. The bad text is stored last and replaces one of the three.
        Store("ImageDuration", "6");
        Store("BgColor", "255");
        Store("RandomOrder", "0");
        Store(c.key, c.text);
        SaverSettings() = {};
        EXPECT_NO_THROW(LoadSettings());
        // A std::string, so that the comparisons below look at the text and not at the addresses
        // of two literals.
        const std::string key = c.key;
        EXPECT_EQ(SaverSettings().ImageDuration, key == "ImageDuration" ? 1 : 6);
        EXPECT_EQ(SaverSettings().BgColor, key == "BgColor" ? 1 : 255);
        EXPECT_EQ(SaverSettings().RandomOrder, key == "RandomOrder" ? 1 : 0);
        EXPECT_TRUE(fake.messageBoxes.empty());
    }
}

// Every call reads the store anew: another copy's save is seen at once.
TEST_F(SettingsTest, EveryLoadReadsTheStoreAnew) {
    Store("ImageDuration", "3");
    LoadSettings();
    EXPECT_EQ(SaverSettings().ImageDuration, 3);
    Store("ImageDuration", "4");
    LoadSettings();
    EXPECT_EQ(SaverSettings().ImageDuration, 4);
    // Two loads must give two reads of the key. A single read would mean that the second load had
    // used a remembered value.
    EXPECT_EQ(fake.CallsStartingWith("GetSetting ImageDuration").size(), 2u);
}

}  // namespace
}  // namespace velk
