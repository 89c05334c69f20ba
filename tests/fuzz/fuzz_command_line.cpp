// Fuzz target: the command line. Main runs on the test backend with any
// bytes as its command line, and ParseHostWindow gets the same bytes raw.
//
// Input: one options byte, then the command line.
//   bit 0  another copy runs already (the previous-instance flag)
//   bit 1  a top-level window captioned "TarnScreenSaver" exists
//   bit 2  the host number of a preview names a window
//   bit 3  the command line is padded after its first two characters to a
//          length near the 16-bit scan limit (32766 to 32769 characters by
//          bits 4 and 5), with zeros or, with bit 6, with the letter X
//   bit 7  the bytes are the whole command line of the process, program name
//          first, as Windows hands it over; the program's arguments are
//          what follows the name
//
// Checked: the run mode follows from the first two characters of the
// trimmed, upper-cased line; the program ends, reports an error or opens the
// mode's window exactly as that mode and the host number say; ParseHostWindow
// agrees with a slow reference.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/frm_config.h"
#include "cover/frm_cover.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "platform/testing/fake_services.h"
#include "platform/win32/command_line.h"
#include "startup/sub_main.h"
#include "tests/fuzz/fuzz_support.h"

namespace velk::fuzz {
namespace {

using testing::FakeServices;
using testing::ProgramExit;

struct Options {
    bool prevInstance, saverRunning, hostExists, pad;
    size_t padTo;
    char filler;
    bool wholeProcessLine;
};

Options ReadOptions(uint8_t byte) {
    return {(byte & 1) != 0,
            (byte & 2) != 0,
            (byte & 4) != 0,
            (byte & 8) != 0,
            32766u + ((byte >> 4) & 3u),
            (byte & 64) != 0 ? 'X' : '0',
            (byte & 128) != 0};
}

// The test backend numbers its own windows from here on; a host number in
// this range is left to whatever window the backend has there.
bool IsBackendHandle(int64_t handle) {
    return handle >= 0x1000 && handle < 0x2000;
}

// The mode a command line asks for, worked out on its own: spaces off both
// ends, ASCII letters upper-cased, the first two characters compared.
int16_t ExpectedMode(std::string_view raw) {
    const size_t first = raw.find_first_not_of(' ');
    std::string line;
    if (first != std::string_view::npos) {
        line = std::string(raw.substr(first, raw.find_last_not_of(' ') - first + 1));
    }
    std::string modeSwitch = line.substr(0, 2);
    for (char& c : modeSwitch) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    if (modeSwitch == "/C") return Configure;
    if (modeSwitch == "/P") return Preview;
    return Saver;
}

struct RunResult {
    bool exited = false;
    int exitCode = 0;
};

RunResult RunMain(Program& program) {
    RunResult result;
    try {
        program.Run();
    } catch (const ProgramExit& exit) {
        result.exited = true;
        result.exitCode = exit.code;
    }
    return result;
}

void CheckSaver(Program& program, const FakeServices& fake, const RunResult& run, const Options& options,
                const std::string& where) {
    const bool guardStops = options.prevInstance && options.saverRunning;
    Expect(fake.messageBoxes.empty(), where + ": the saver showed a message box");
    if (guardStops) {
        Expect(run.exited && run.exitCode == 0, where + ": the guard did not end the copy");
        Expect(fake.cursorCount == 0, where + ": the guard's stop touched the cursor");
        return;
    }
    Expect(!run.exited, where + ": the saver ended by itself");
    Expect(program.frmCover.IsLoaded(), where + ": no cover window");
    const auto& window = fake.windows.at(program.frmCover.hWnd());
    Expect(window.visible && window.parent == 0, where + ": cover not shown top-level");
    Expect(program.frmCover.GetWindowState() == forms::WindowState::Maximized,
           where + ": cover not maximised");
    Expect(fake.cursorCount == -1, where + ": cursor not hidden exactly once");
    Expect(window.caption == (options.prevInstance ? "TarnScreenSaver" : ""),
           where + ": wrong caption \"" + window.caption + "\"");
    Expect(!program.frmConfig.IsLoaded(), where + ": the dialog opened in saver mode");
}

void CheckConfigure(Program& program, const FakeServices& fake, const RunResult& run, const std::string& where) {
    Expect(!run.exited && fake.messageBoxes.empty(), where + ": the dialog run ended");
    Expect(program.frmConfig.IsLoaded() && fake.windows.at(program.frmConfig.hWnd()).visible,
           where + ": the dialog is not shown");
    Expect(!program.frmCover.IsLoaded(), where + ": the cover loaded in configure mode");
    Expect(fake.cursorCount == 0, where + ": the dialog touched the cursor");
}

void CheckPreview(Program& program, const FakeServices& fake, const RunResult& run, const Outcome& host,
                  bool hostExists, const std::string& where) {
    Expect(fake.cursorCount == 0, where + ": the preview touched the cursor");
    Expect(!program.frmConfig.IsLoaded(), where + ": the dialog opened in preview mode");
    if (host.error) {
        // An unreadable number is an unhandled error: reported, then the end.
        Expect(run.exited && run.exitCode == static_cast<int>(*host.error),
               where + ": wrong exit for a bad host number");
        Expect(fake.messageBoxes.size() == 1, where + ": bad host number not reported once");
        Expect(!program.frmCover.IsLoaded(), where + ": cover loaded before the number was read");
        return;
    }
    Expect(fake.messageBoxes.empty(), where + ": message box for a readable host number");
    if (!hostExists) {
        Expect(run.exited && run.exitCode == 0, where + ": no-window preview did not end quietly");
        Expect(!program.frmCover.IsLoaded(), where + ": cover loaded for a number naming no window");
        return;
    }
    Expect(!run.exited, where + ": the preview ended by itself");
    const auto& window = fake.windows.at(program.frmCover.hWnd());
    const auto& pane = fake.windows.at(*host.value);
    Expect(window.caption == "Preview", where + ": preview caption");
    Expect(!window.framed && window.visible, where + ": preview not a shown frameless window");
    Expect(window.parent == *host.value, where + ": preview not embedded in the host");
    Expect(window.x == 0 && window.y == 0 && window.width == pane.client.right &&
               window.height == pane.client.bottom && window.visible,
           where + ": preview does not fill the pane");
}

// What any split of a process line must satisfy, whatever the line: the
// arguments are the line's own tail, and the name in front of them is
// either a whole quoted name (quote, no quote, quote), or the whole line when
// its quote is never closed, or a run of characters without blank or tab,
// which then ends the line or stands before a blank or tab that the
// arguments keep. The exact answers for chosen lines are in the native
// table (tests/native/process_line_test.cpp).
void CheckProcessLineSplit(std::string_view line, std::string_view arguments) {
    const std::string where = "arguments of \"" + Printable(std::string(line)) + "\": \"" +
                              Printable(std::string(arguments)) + "\"";
    Expect(arguments.size() <= line.size() && line.ends_with(arguments),
           where + " are no tail of the line");
    if (arguments.size() > line.size()) return;
    const std::string_view name = line.substr(0, line.size() - arguments.size());
    if (!line.empty() && line.front() == '"') {
        const bool closed = name.size() >= 2 && name.back() == '"' &&
                            name.substr(1, name.size() - 2).find('"') == std::string_view::npos;
        const bool unclosed = arguments.empty() && line.find('"', 1) == std::string_view::npos;
        Expect(closed || unclosed, where + ": the name is not the quoted name");
        return;
    }
    Expect(name.find_first_of(" \t") == std::string_view::npos,
           where + ": the name takes in a blank or tab");
    Expect(arguments.empty() ? name.size() == line.size()
                             : arguments.front() == ' ' || arguments.front() == '\t',
           where + ": the name ends before a blank or tab");
}

void CheckMain(std::string_view commandLine, const Options& options) {
    FakeServices fake;
    fake.commandLine = std::string(commandLine);
    fake.prevInstance = options.prevInstance;
    if (options.saverRunning) fake.AddForeignWindow("TarnScreenSaver");
    const Outcome host = ReferenceHostWindow(commandLine);
    if (options.hostExists && host.value && !IsBackendHandle(*host.value)) {
        auto& pane = fake.windows[static_cast<forms::NativeHandle>(*host.value)];
        pane.caption = "Preview host";
        pane.visible = true;
        pane.client = {0, 0, 152, 112};
    }
    const bool hostExists = host.value && fake.windows.count(*host.value) != 0;

    Program program(fake);
    const RunResult run = RunMain(program);
    const int16_t mode = ExpectedMode(commandLine);
    const std::string where = "command line \"" + Printable(commandLine) + "\"";
    Expect(program.RunMode == mode, where + ": run mode " + std::to_string(program.RunMode) +
                                        ", expected " + std::to_string(mode));
    switch (mode) {
        case Configure:
            CheckConfigure(program, fake, run, where);
            break;
        case Saver:
            CheckSaver(program, fake, run, options, where);
            break;
        case Preview:
            CheckPreview(program, fake, run, host, hostExists, where);
            break;
    }
}

}  // namespace
}  // namespace velk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velk::fuzz;
    if (size == 0) return 0;
    const Options options = ReadOptions(data[0]);
    std::string line(reinterpret_cast<const char*>(data + 1), size - 1);
    if (options.wholeProcessLine) {
        const std::string arguments(velk::win32::ArgumentsAfterProgramName(line));
        CheckProcessLineSplit(line, arguments);
        line = arguments;
    }
    if (options.pad && line.size() < options.padTo) {
        line.insert(std::min<size_t>(2, line.size()), options.padTo - line.size(), options.filler);
    }

    ExpectSame(Capture([&] { return velk::ParseHostWindow(line); }), ReferenceHostWindow(line),
               "ParseHostWindow(\"" + Printable(line) + "\")");
    CheckMain(line, options);
    return 0;
}
