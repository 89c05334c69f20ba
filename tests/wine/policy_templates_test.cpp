// The administrative templates and the program agree. policy_templates.py
// has read velk.admx and its texts as Group Policy's tools do and written,
// for each case, the registry writes of the Group Policy client (a policy
// enabled with a value, or disabled), the user's own stored values and what
// the saver must then show. Here each case is written to the registry of
// the test's prefix, in Computer (HKLM) or User (HKCU) Configuration, and
// the real Velk.scr is run: the colour seen on the screen, the interval
// between photographs and their order, and for a duration no test waits
// for, the value the settings dialog shows. A template that names a key or
// a value the program does not read leaves the user's own value in force,
// which every case tells apart from the policy's.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/wine/cover_support.h"
#include "tests/wine/support/dialog_finder.h"
#include "tests/wine/support/velk_test.h"

namespace velk::wine {
namespace {

struct RegistryWrite {
    std::string hive;  // HKLM or HKCU
    std::string key;
    std::string name;
    std::string type;  // REG_DWORD, REG_QWORD, REG_SZ, REG_EXPAND_SZ; empty: remove
    std::string data;
};

struct PolicyCase {
    std::string name;  // "<Machine|User>.<case>"
    std::vector<std::pair<std::string, std::string>> own;
    std::vector<RegistryWrite> writes;
    std::map<std::string, std::string> expect;
};

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

// "<HKLM|HKCU> <key>|<name>[|<type>|<data>]": the hive, then fields
// separated by '|', which no key, value name or sample value contains.
RegistryWrite ParseWrite(const std::string& word, const std::string& rest) {
    const size_t space = rest.find(' ');
    const std::string hive = rest.substr(0, space);
    const std::vector<std::string> fields =
        space == std::string::npos ? std::vector<std::string>{} : Split(rest.substr(space + 1), '|');
    const bool set = word == "set";
    if ((hive != "HKLM" && hive != "HKCU") || fields.size() != (set ? 4u : 2u)) {
        throw std::runtime_error("a registry write of no known form: " + word + " " + rest);
    }
    RegistryWrite write;
    write.hive = hive;
    write.key = fields[0];
    write.name = fields[1];
    if (set) {
        write.type = fields[2];
        write.data = fields[3];
    }
    return write;
}

std::vector<PolicyCase> ReadCases() {
    std::ifstream in(ToWindowsPath(VELK_POLICY_CASES));
    if (!in) throw std::runtime_error("cannot read the cases in " VELK_POLICY_CASES);
    std::vector<PolicyCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        const size_t space = line.find(' ');
        const std::string word = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (word == "case") {
            cases.emplace_back().name = rest;
        } else if (cases.empty() && word != "end") {
            throw std::runtime_error("a line outside any case: " + line);
        } else if (word == "own" || word == "expect") {
            const size_t gap = rest.find(' ');
            const std::pair<std::string, std::string> item{rest.substr(0, gap),
                                                           rest.substr(gap + 1)};
            if (word == "own") cases.back().own.push_back(item);
            else cases.back().expect.insert(item);
        } else if (word == "set" || word == "delete") {
            cases.back().writes.push_back(ParseWrite(word, rest));
        } else if (word != "end") {
            throw std::runtime_error("a line of no known form: " + line);
        }
    }
    return cases;
}

// Writes as the Group Policy client does, through reg.exe of the test's
// architecture (x86_64): the 64-bit view, whose policy keys 32-bit programs
// share. A value to remove that is not there is no failure.
::testing::AssertionResult Apply(const RegistryWrite& write) {
    const std::string key = write.hive + "\\" + write.key;
    if (!write.type.empty()) {
        return RegAddValue(key, write.name, write.type, write.data)
                   ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure() << "reg add " << key << " " << write.name;
    }
    const CommandResult result =
        RunCommand("reg delete \"" + key + "\" /v \"" + write.name + "\" /f");
    const bool gone = result.exitCode == 0 ||
                      RunCommand("reg query \"" + key + "\" /v \"" + write.name + "\"").exitCode != 0;
    return gone ? ::testing::AssertionSuccess()
                : ::testing::AssertionFailure() << "reg delete " << key << " " << write.name;
}

// "#RRGGBB" as a screen pixel reads, 0x00BBGGRR.
COLORREF ColourOf(const std::string& text) {
    const unsigned long rgb = std::stoul(text.substr(1), nullptr, 16);
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Observed from outside, the interval between two ticks is off by a steady
// screenshot's time on each side and a repaint under load; a second, the
// step of the setting, stays far outside.
constexpr LONGLONG kIntervalToleranceMs = 400;
// The time between two seen pictures, in ticks of `seconds`. On a busy
// machine a tick may come while the test still takes the screenshots of the
// one before, so a picture may go unseen; the first is seen late when it
// comes while the test is still busy with the start, so the count begins at
// the second.
long long TicksBetween(const Shown& earlier, const Shown& later, int seconds) {
    return std::llround(static_cast<double>(later.seenAt - earlier.seenAt) / (seconds * 1000.0));
}

// Pictures seen to tell the orders apart: from the second on, each is
// checked against the fixed order.
constexpr int kOrderPictures = 7;

// True when each seen picture from the second on is the one that the fixed
// order (1 to 9, then 1 again) shows as many ticks after the one before as
// passed between them. The random order never repeats a picture, so it
// passes each step about once in eight: five steps about once in 30,000
// runs.
bool FollowsTheFixedOrder(const std::vector<Shown>& shown, int seconds) {
    for (size_t i = 2; i < shown.size(); ++i) {
        const long long ticks = TicksBetween(shown[i - 1], shown[i], seconds);
        if (ticks < 1 || shown[i].photograph != (shown[i - 1].photograph - 1 + ticks) % 9 + 1) {
            return false;
        }
    }
    return true;
}

// The shortest time between two seen pictures from the second on: one
// interval, unless every one of those ticks went unseen.
LONGLONG ShortestInterval(const std::vector<Shown>& shown) {
    LONGLONG shortest = LLONG_MAX;
    for (size_t i = 2; i < shown.size(); ++i) {
        shortest = std::min(shortest, static_cast<LONGLONG>(shown[i].seenAt - shown[i - 1].seenAt));
    }
    return shortest;
}

class PolicyTemplates : public VelkTest {
protected:
    // Runs every case of one configuration ("Machine" or "User").
    void RunCases(const std::string& configuration) {
        std::vector<PolicyCase> cases;
        ASSERT_NO_THROW(cases = ReadCases());
        int run = 0;
        for (const PolicyCase& c : cases) {
            if (c.name.rfind(configuration + ".", 0) != 0) continue;
            SCOPED_TRACE(c.name);
            // One case's exception (a screen that never holds still) fails
            // that case; the others still run.
            try {
                RunCase(c);
            } catch (const std::exception& error) {
                ADD_FAILURE() << error.what();
            }
            // A case that failed half-way may leave its saver or dialog
            // running, which the next one's start would find.
            TerminateProcessesNamed(kVelkExeName);
            ++run;
        }
        EXPECT_GT(run, 0) << "the reader wrote no case for " << configuration;
    }

    void RunCase(const PolicyCase& c) {
        DeletePolicies();
        DeleteStoredSettings();
        for (const auto& [name, text] : c.own) ASSERT_TRUE(RegAdd(name, text)) << name;
        for (const RegistryWrite& write : c.writes) ASSERT_TRUE(Apply(write));
        if (c.expect.count("colour")) RunSaver(c);
        if (c.expect.count("dialog-duration")) {
            Process& dialog = Start("/c");
            const HWND window = WaitForVisibleWindow(dialog.Id());
            ASSERT_NE(window, nullptr) << "the dialog did not open";
            ConfigDialog controls;
            ASSERT_TRUE(FindConfigControls(window, controls));
            EXPECT_EQ(ControlText(controls.time), c.expect.at("dialog-duration"))
                << "the dialog shows another duration than the policy's";
        }
    }

    void RunSaver(const PolicyCase& c) {
        const COLORREF colour = ColourOf(c.expect.at("colour"));
        Process& saver = Start("/s");
        ASSERT_NE(WaitForVisibleWindow(saver.Id()), nullptr) << "the saver showed no window";
        const SIZE screen = ScreenSize();
        // No photograph reaches the screen's last pixel. The pictures are
        // found against the background: without it there is nothing more
        // to see.
        ASSERT_TRUE(WaitUntil([&] { return ScreenPixel(screen.cx - 1, screen.cy - 1) == colour; },
                              EmulationAllowanceMs(5000)))
            << "the background shows " << std::hex << ScreenPixel(screen.cx - 1, screen.cy - 1)
            << ", not " << colour << " (0x00BBGGRR)";
        const auto interval = c.expect.find("interval");
        const auto order = c.expect.find("order");
        if (interval != c.expect.end() || order != c.expect.end()) {
            const int seconds = interval != c.expect.end() ? std::stoi(interval->second) : 1;
            const int ticks = order != c.expect.end() ? kOrderPictures : 3;
            const DWORD eachMs = static_cast<DWORD>(seconds) * 1000 + EmulationAllowanceMs(5000);
            // Photographs lie below the logo's band.
            const RECT pictures{0, 40, screen.cx, screen.cy};
            const std::vector<Shown> shown = NextPictures(colour, pictures, ticks, eachMs);
            ASSERT_EQ(shown.size(), static_cast<size_t>(ticks)) << "the slideshow stopped";
            if (interval != c.expect.end()) {
                EXPECT_NEAR(ShortestInterval(shown), seconds * 1000, kIntervalToleranceMs)
                    << "the slideshow's interval is not the expected " << seconds << " s";
            }
            if (order != c.expect.end()) {
                std::vector<int> photographs;
                for (const Shown& picture : shown) photographs.push_back(picture.photograph);
                EXPECT_EQ(FollowsTheFixedOrder(shown, seconds), order->second == "fixed")
                    << "expected the " << order->second << " order, but the photographs came as "
                    << ::testing::PrintToString(photographs);
            }
        }
    }
};

TEST_F(PolicyTemplates, ComputerConfiguration) { RunCases("Machine"); }

TEST_F(PolicyTemplates, UserConfiguration) { RunCases("User"); }

}  // namespace
}  // namespace velk::wine
