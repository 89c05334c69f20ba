// The installer's decisions over the user's saver choice, and the text that
// carries a choice to the rollback steps.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "installer/saver_actions/action_data.h"
#include "installer/saver_actions/saver_choice.h"

namespace velk::installer {

// GoogleTest finds these by the types' namespace when a case fails.
void PrintTo(const DesktopSaver& choice, std::ostream* out);
void PrintTo(const SaverRecord& record, std::ostream* out);

namespace {

const std::wstring kOurs = L"C:\\Windows\\system32\\Velk.scr";
const std::wstring kOther = L"C:\\Windows\\system32\\other.scr";
const DesktopSaver kNone{};
const DesktopSaver kOtherOn{kOther, L"1"};
const DesktopSaver kOtherOff{kOther, L"0"};
const DesktopSaver kOursOn{kOurs, L"1"};

}  // namespace

void PrintTo(const DesktopSaver& choice, std::ostream* out) {
    const auto text = [](const std::optional<std::wstring>& value) {
        return value ? std::string(value->begin(), value->end()) : std::string("(missing)");
    };
    *out << "{" << text(choice.saver) << ", " << text(choice.active) << "}";
}

void PrintTo(const SaverRecord& record, std::ostream* out) {
    PrintTo(record.desktop, out);
    *out << " remembered ";
    if (record.remembered) PrintTo(*record.remembered, out); else *out << "nothing";
}

namespace {

struct ChoiceCase {
    const char* name;
    SaverRecord now;
    SaverRecord expected;
};

void PrintTo(const ChoiceCase& choiceCase, std::ostream* out) { *out << choiceCase.name; }

class MakeCurrent : public testing::TestWithParam<ChoiceCase> {};

TEST_P(MakeCurrent, RemembersWhatItReplaces) {
    EXPECT_EQ(GetParam().expected, AfterMakeCurrent(GetParam().now, kOurs));
}

INSTANTIATE_TEST_SUITE_P(Choices, MakeCurrent, testing::Values(
    ChoiceCase{"NoSaverYet", {kNone, {}}, {kOursOn, kNone}},
    ChoiceCase{"AnotherSaverOn", {kOtherOn, {}}, {kOursOn, kOtherOn}},
    // Whether the saver was on is given back too.
    ChoiceCase{"AnotherSaverOff", {kOtherOff, {}}, {kOursOn, kOtherOff}},
    ChoiceCase{"ActiveFlagOnly", {{std::nullopt, L"0"}, {}}, {kOursOn, DesktopSaver{std::nullopt, L"0"}}},
    // Velk already, as a repair or a second install finds it: the choice
    // remembered before stays, and Velk itself is never remembered.
    ChoiceCase{"OursAlreadyWithMemory", {kOursOn, kOtherOff}, {kOursOn, kOtherOff}},
    ChoiceCase{"OursTurnedOff", {{kOurs, L"0"}, {}}, {kOursOn, {}}},
    ChoiceCase{"OursInOtherCase", {{L"c:\\WINDOWS\\System32\\VELK.SCR", L"1"}, kOtherOn},
               {kOursOn, kOtherOn}},
    // A memory left from an earlier install that the user moved away from
    // is replaced by what the user has now.
    ChoiceCase{"StaleMemory", {kNone, kOtherOn}, {kOursOn, kNone}}),
    [](const auto& info) { return std::string(info.param.name); });

class GiveBack : public testing::TestWithParam<ChoiceCase> {};

TEST_P(GiveBack, RestoresOnlyWhileVelkIsTheSaver) {
    EXPECT_EQ(GetParam().expected, AfterGiveBack(GetParam().now, kOurs));
}

INSTANTIATE_TEST_SUITE_P(Choices, GiveBack, testing::Values(
    ChoiceCase{"RememberedSaver", {kOursOn, kOtherOff}, {kOtherOff, {}}},
    ChoiceCase{"RememberedNothingSet", {kOursOn, kNone}, {kNone, {}}},
    ChoiceCase{"OursInOtherCase", {{L"C:\\WINDOWS\\SYSTEM32\\velk.scr", L"1"}, kOtherOn}, {kOtherOn, {}}},
    // Nothing remembered (installed without SETASCURRENT, Velk chosen by
    // hand): the saver is cleared so that nothing names the removed file.
    ChoiceCase{"NothingRemembered", {kOursOn, {}}, {{std::nullopt, L"1"}, {}}},
    // The user picked another saver since: it stays, the memory goes.
    ChoiceCase{"UserPickedAnother", {kOtherOff, kNone}, {kOtherOff, {}}},
    ChoiceCase{"NoSaverAtAll", {kNone, {}}, {kNone, {}}},
    // A memory that names Velk itself would point at the removed file.
    ChoiceCase{"MemoryNamesVelk", {kOursOn, kOursOn}, {{std::nullopt, L"1"}, {}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaverChoice, InstallThenUninstallGivesBackTheUsersChoice) {
    for (const DesktopSaver& before : {kNone, kOtherOn, kOtherOff, DesktopSaver{std::nullopt, L"0"}}) {
        const SaverRecord installed = AfterMakeCurrent({before, {}}, kOurs);
        EXPECT_EQ((SaverRecord{before, {}}), AfterGiveBack(installed, kOurs));
    }
}

TEST(SaverChoice, AnUpgradeKeepsVelkOnlyWhereItWasTheSaver) {
    // The earlier version's removal gave the user's choice back; the whole
    // record from before the upgrade, memory included, is written again.
    const SaverRecord velk{kOursOn, kOtherOff};
    EXPECT_EQ(velk, KeptThroughUpgrade(velk, kOurs));
    const SaverRecord byHand{{L"C:\\WINDOWS\\system32\\velk.scr", L"0"}, {}};
    EXPECT_EQ(byHand, KeptThroughUpgrade(byHand, kOurs));
    for (const SaverRecord& other : {SaverRecord{kOtherOn, {}}, SaverRecord{kNone, kOursOn}}) {
        EXPECT_FALSE(KeptThroughUpgrade(other, kOurs).has_value());
    }
}

TEST(SaverChoice, PathsCompareWithoutCaseOnlyInTheAsciiRange) {
    EXPECT_TRUE(SamePath(L"C:\\A\\b.scr", L"c:\\a\\B.SCR"));
    EXPECT_FALSE(SamePath(L"C:\\A\\b.scr", L"C:\\A\\b.sc"));
    EXPECT_FALSE(SamePath(L"C:\\A\\b.scr", L"C:\\A\\c.scr"));
    // 'a' - 'A' apart but not letters.
    EXPECT_FALSE(SamePath(L"@", L"`"));
    EXPECT_FALSE(SamePath(L"\u00e9", L"\u00c9"));
}

TEST(SaverChoice, ServiceAccountsAreRecognisedBySid) {
    for (const wchar_t* sid : {L"S-1-5-18", L"s-1-5-18", L"S-1-5-19", L"S-1-5-20"}) {
        EXPECT_TRUE(IsServiceAccount(sid)) << std::string(sid, sid + std::wcslen(sid));
    }
    for (const wchar_t* sid : {L"S-1-5-21-1004336348-1177238915-682003330-1001", L"S-1-5-180",
                               L"S-1-5-1", L"S-1-5-32-544", L""}) {
        EXPECT_FALSE(IsServiceAccount(sid)) << std::string(sid, sid + std::wcslen(sid));
    }
}

TEST(ActionData, EveryRecordSurvivesTheTrip) {
    const std::wstring awkward = L"C:\\a;b:c\\12:-+\u00e9.scr";
    for (const SaverRecord& record : {
             SaverRecord{kNone, {}}, SaverRecord{kNone, kNone}, SaverRecord{kOursOn, kOtherOff},
             SaverRecord{{awkward, L""}, DesktopSaver{L"", std::nullopt}},
             SaverRecord{{std::nullopt, L"1"}, DesktopSaver{awkward, L"0"}}}) {
        const std::wstring text = EncodeRecord(record);
        const std::optional<SaverRecord> back = DecodeRecord(text);
        ASSERT_TRUE(back.has_value()) << std::string(text.begin(), text.end());
        EXPECT_EQ(record, *back);
    }
}

TEST(ActionData, RejectsWhatItCannotHaveWritten) {
    for (const wchar_t* text : {
             L"",            // nothing
             L"--",          // no memory marker
             L"---x",        // trailing text
             L"--+-",        // memory cut short
             L"--*",         // unknown marker
             L"5:abc--",     // value shorter than its length
             L":abc--",      // no length
             L"3abc--",      // no colon
             L"3",           // length at the end
             L"99999999999999999999999:a--",  // length that would overflow
             L"-1:1+3:abc",  // memory's second value missing
         }) {
        EXPECT_FALSE(DecodeRecord(text).has_value()) << std::string(text, text + std::wcslen(text));
    }
}

}  // namespace
}  // namespace velk::installer
