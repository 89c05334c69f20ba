// Fuzz target: stored settings of any shape, loaded by the saver and by the
// dialog, and the text typed into the dialog's duration box before OK.
//
// Input: one options byte, then up to four texts separated by NUL bytes:
// the stored ImageDuration, BgColor and RandomOrder, and the typed duration.
// (A text read from the store never holds a NUL.) Bits 0 to 2 of the options
// byte say which of the three keys are stored at all.
//
// Checked: the saver starts with no message box, loads each key as its
// conversion or, when that fails, as the missing key does ("1"), runs its
// slideshow timer at the loaded pace and ends on a key press; the dialog
// shows the loaded values, and OK stores exactly the three keys, each as
// plain decimal text of the value the dialog had.
#include <cstddef>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/frm_config.h"
#include "cover/frm_cover.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "platform/testing/fake_services.h"
#include "settings/saver_settings.h"
#include "startup/sub_main.h"
#include "tests/fuzz/fuzz_support.h"

namespace velk::fuzz {
namespace {

using testing::FakeServices;
using testing::ControlsOf;
using testing::PeerOf;
using testing::ProgramExit;

const char* const kKeys[] = {"ImageDuration", "BgColor", "RandomOrder"};

struct Case {
    std::optional<std::string> stored[3];
    std::string typed;
};

// What a key loads as: its conversion, or 1 when it is missing or does not
// convert.
int64_t ExpectedLoad(const std::optional<std::string>& stored, int64_t min, int64_t max) {
    if (!stored) return 1;
    const Outcome outcome = stored->size() <= 256 ? ReferenceToInt(*stored, min, max)
                                                  : Capture([&] { return ToInt32(*stored); });
    if (!outcome.value || *outcome.value < min || *outcome.value > max) return 1;
    return *outcome.value;
}

void Fill(FakeServices& fake, const Case& c) {
    for (int i = 0; i < 3; ++i) {
        if (c.stored[i])
            fake.store[FakeServices::StoreKey(kAppName, "Settings", kKeys[i])] = *c.stored[i];
    }
}

bool Run(Program& program) {
    try {
        program.Run();
        return true;
    } catch (const ProgramExit&) {
        return false;
    }
}

bool IsPlainDecimal(const std::string& text) {
    size_t pos = text.size() > 1 && text[0] == '-' ? 1 : 0;
    if (pos == text.size() || (text[pos] == '0' && text.size() > pos + 1)) return false;
    if (text == "-0") return false;
    for (; pos < text.size(); ++pos) {
        if (text[pos] < '0' || text[pos] > '9') return false;
    }
    return true;
}

void CheckSaver(const Case& c, const int64_t expected[3], const std::string& where) {
    FakeServices fake;
    Fill(fake, c);
    fake.commandLine = "/s";
    Program program(fake);
    Expect(Run(program), where + ": the saver ended by itself");
    Expect(fake.messageBoxes.empty(), where + ": the saver showed a message box");
    Expect(program.SaverSettings.ImageDuration == expected[0] && program.SaverSettings.BgColor == expected[1] &&
               program.SaverSettings.RandomOrder == expected[2],
           where + ": the saver loaded " + std::to_string(program.SaverSettings.ImageDuration) + ", " +
               std::to_string(program.SaverSettings.BgColor) + ", " +
               std::to_string(program.SaverSettings.RandomOrder));
    const int64_t seconds = expected[0] < 1 ? 1 : expected[0];
    Expect(PeerOf(program.frmCover).runningTimers.at("tmrMoveBalls") == 1000 * seconds,
           where + ": slideshow pace");
    Expect(program.frmCover.BackColor() == expected[1], where + ": background colour");

    program.frmCover.RaiseKeyPress(32);
    Expect(!program.frmCover.IsLoaded() && fake.quitRequested && fake.cursorCount == 0,
           where + ": the saver did not end on a key press");
    Expect(fake.messageBoxes.empty(), where + ": message box on the way out");
    for (const std::string& call : fake.calls) {
        Expect(call.rfind("SaveSetting", 0) != 0, where + ": the saver wrote " + call);
    }
}

void CheckDialog(const Case& c, const int64_t expected[3], const std::string& where) {
    FakeServices fake;
    Fill(fake, c);
    fake.commandLine = "/c";
    Program program(fake);
    Expect(Run(program), where + ": the dialog ended by itself");
    Expect(fake.messageBoxes.empty(), where + ": the dialog showed a message box");
    FrmConfig& dialog = program.frmConfig;
    Expect(dialog.txtTime.Text() == FormatNumber(expected[0]),
           where + ": dialog shows duration \"" + dialog.txtTime.Text() + "\"");
    Expect(dialog.txtBgColor.BackColor() == expected[1], where + ": dialog colour");
    Expect(dialog.OptPicOrder(0).Value() == (expected[2] == 0), where + ": dialog order");

    ControlsOf(dialog).Type(dialog.txtTime, c.typed);
    dialog.RaiseControlClick(dialog.cmdOk);
    Expect(!dialog.IsLoaded() && fake.quitRequested, where + ": OK did not close the dialog");
    Expect(fake.messageBoxes.empty(), where + ": OK showed a message box");

    const Outcome typed = c.typed.size() <= 256 ? ReferenceToInt(c.typed, INT16_MIN, INT16_MAX)
                                                : Capture([&] { return ToInt16(c.typed); });
    const int64_t saved[3] = {typed.value ? *typed.value : expected[0], expected[1], expected[2]};
    Expect(fake.store.size() == 3,
           where + ": OK left " + std::to_string(fake.store.size()) + " values in the store");
    for (int i = 0; i < 3; ++i) {
        const auto found = fake.store.find(FakeServices::StoreKey(kAppName, "Settings", kKeys[i]));
        Expect(found != fake.store.end(), where + ": OK did not write " + kKeys[i]);
        Expect(IsPlainDecimal(found->second) && found->second == std::to_string(saved[i]),
               where + ": OK wrote " + kKeys[i] + "=\"" + Printable(found->second) +
                   "\", expected " + std::to_string(saved[i]));
    }
}

}  // namespace
}  // namespace velk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velk::fuzz;
    if (size == 0) return 0;
    const uint8_t options = data[0];
    std::vector<std::string> texts(4);
    size_t field = 0;
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0 && field < 3) {
            ++field;
        } else {
            texts[field] += static_cast<char>(data[i]);
        }
    }
    Case c;
    for (int i = 0; i < 3; ++i) {
        if ((options >> i) & 1) c.stored[i] = texts[static_cast<size_t>(i)];
    }
    c.typed = texts[3];

    const int64_t expected[3] = {ExpectedLoad(c.stored[0], INT16_MIN, INT16_MAX),
                                 ExpectedLoad(c.stored[1], INT32_MIN, INT32_MAX),
                                 ExpectedLoad(c.stored[2], INT16_MIN, INT16_MAX)};
    std::string where = "stored";
    for (int i = 0; i < 3; ++i) {
        where += std::string(" ") + kKeys[i] + "=" +
                 (c.stored[i] ? "\"" + Printable(*c.stored[i]) + "\"" : "(missing)");
    }
    where += " typed \"" + Printable(c.typed) + "\"";
    CheckSaver(c, expected, where);
    CheckDialog(c, expected, where);
    return 0;
}
