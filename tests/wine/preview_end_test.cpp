// The end of a preview: the saver goes when the host destroys its pane,
// closes or dies; a number that names no window ends it at once and
// silently; a command line without a number ends it with the type-mismatch
// report.
#include <windows.h>

#include <string>

#include "tests/wine/preview_fixture.h"

namespace velk::wine {
namespace {

constexpr const char* kReportTitle = "TarnScreenSaver";
constexpr DWORD kTypeMismatch = 13;
// How long a preview may take to go after its host has let it go: a bound on
// a hang, scaled for the emulated file's work. How soon it goes is the
// benchmark's to measure.
DWORD EndBoundMs() { return EmulationAllowanceMs(3000); }

// Every way a host lets its preview go, with a host of either architecture:
// the preview ends by itself, with exit code 0, showing no message box and
// writing nothing.
enum class HostEnd { DestroysThePane, ClosesItsWindow, IsKilled };

struct PreviewEndCase {
    const char* name;
    HostEnd end;
    Arch host;
};

void PrintTo(const PreviewEndCase& c, std::ostream* out) { *out << c.name; }

class PreviewEnd : public PreviewTest, public ::testing::WithParamInterface<PreviewEndCase> {};

TEST_P(PreviewEnd, TheSaverEndsQuietlyWhenTheHostLetsItGo) {
    const PreviewEndCase& c = GetParam();
    ASSERT_TRUE(StoreCoverSettings(RGB(0, 96, 112), 1, 0));
    const auto stored = ReadSettings();
    ASSERT_NO_FATAL_FAILURE(StartPreview(c.host));
    switch (c.end) {
    case HostEnd::DestroysThePane:
        host_->DestroyPane();
        break;
    case HostEnd::ClosesItsWindow:
        host_->Close();
        break;
    case HostEnd::IsKilled:
        host_->Kill();
        ASSERT_FALSE(host_->Program().IsRunning());
        break;
    }
    bool reported = false;
    const bool ended = WaitUntil(
        [&] {
            reported = reported || MessageBoxOf(saverId_) != nullptr;
            return !SaverRunning();
        },
        EndBoundMs(), 10);
    ASSERT_TRUE(ended) << "the saver outlived what its host did";
    EXPECT_FALSE(reported) << "the saver showed a message box on its way out";
    EXPECT_EQ(Preview().WaitForExit(0), std::optional<DWORD>(0));
    EXPECT_FALSE(::IsWindow(pane_));
    if (c.end == HostEnd::DestroysThePane) {
        EXPECT_TRUE(host_->Program().IsRunning());
    }
    EXPECT_EQ(ReadSettings(), stored) << "the preview changed the store";
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, PreviewEnd,
    ::testing::Values(
        PreviewEndCase{"PaneDestroyed_x86_64", HostEnd::DestroysThePane, Arch::X86_64},
        PreviewEndCase{"PaneDestroyed_i686", HostEnd::DestroysThePane, Arch::I686},
        PreviewEndCase{"HostClosed_x86_64", HostEnd::ClosesItsWindow, Arch::X86_64},
        PreviewEndCase{"HostClosed_i686", HostEnd::ClosesItsWindow, Arch::I686},
        PreviewEndCase{"HostKilled_x86_64", HostEnd::IsKilled, Arch::X86_64},
        PreviewEndCase{"HostKilled_i686", HostEnd::IsKilled, Arch::I686}),
    [](const ::testing::TestParamInfo<PreviewEndCase>& info) {
        return std::string(info.param.name);
    });

// A number that names no window: the preview ends at once, silently.
struct NoWindowCase {
    const char* name;
    const char* number;  // nullptr: the number of a window that was destroyed
};

void PrintTo(const NoWindowCase& c, std::ostream* out) { *out << c.name; }

class PreviewOfNoWindow : public VelkTest, public ::testing::WithParamInterface<NoWindowCase> {};

TEST_P(PreviewOfNoWindow, EndsAtOnceWithoutAMessage) {
    std::string number = GetParam().number ? GetParam().number : "";
    if (GetParam().number == nullptr) {
        HWND window = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                        nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        number = std::to_string(reinterpret_cast<UINT_PTR>(window) & 0xFFFFFFFFu);
        ::DestroyWindow(window);
    }
    ASSERT_FALSE(::IsWindow(reinterpret_cast<HWND>(std::stoull(number))))
        << "the number names a window here";
    const auto stored = ReadSettings();
    Process& saver = Start("/p " + number);
    bool reported = false;
    // A start of the program: emulated for the i686 file.
    WaitUntil(
        [&] {
            reported |= MessageBoxOf(saver.Id()) != nullptr;
            return reported || !saver.IsRunning();
        },
        EmulationAllowanceMs(5000));
    EXPECT_FALSE(reported) << "a message box appeared";
    const std::optional<DWORD> exitCode = saver.WaitForExit(0);
    ASSERT_TRUE(exitCode) << "the saver still runs";
    EXPECT_EQ(*exitCode, 0u);
    EXPECT_EQ(ReadSettings(), stored) << "the preview changed the store";
}

INSTANTIATE_TEST_SUITE_P(Numbers, PreviewOfNoWindow,
                         ::testing::Values(NoWindowCase{"Zero", "0"},
                                           NoWindowCase{"DestroyedWindow", nullptr},
                                           NoWindowCase{"Unused", "999998"},
                                           NoWindowCase{"Largest", "2147483647"}),
                         [](const ::testing::TestParamInfo<NoWindowCase>& info) {
                             return std::string(info.param.name);
                         });

// A host number that cannot be read is an unhandled error: reported once,
// in a message box titled with the application's name and nothing else on
// the screen, and the program ends with the error's number when the user
// closes it.
struct UnreadableCase {
    const char* name;
    const char* arguments;
    DWORD errorNumber;
    const char* errorText;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << '"' << c.arguments << '"'; }

class PreviewOfUnreadableNumber : public VelkTest,
                                  public ::testing::WithParamInterface<UnreadableCase> {};

std::string StaticTexts(HWND dialog) {
    std::string texts;
    for (const HWND control : ChildWindows(dialog, "Static")) texts += ControlText(control) + "\n";
    return texts;
}

TEST_P(PreviewOfUnreadableNumber, IsReportedThenTheProgramEnds) {
    const UnreadableCase& c = GetParam();
    const auto stored = ReadSettings();
    Process& saver = Start(c.arguments);
    const HWND report = WaitForCaption(kReportTitle);
    ASSERT_NE(report, nullptr) << "no report titled " << kReportTitle;
    DWORD owner = 0;
    ::GetWindowThreadProcessId(report, &owner);
    EXPECT_EQ(owner, saver.Id());
    EXPECT_EQ(ClassName(report), "#32770");
    EXPECT_NE(StaticTexts(report).find(c.errorText), std::string::npos)
        << "the report reads: " << StaticTexts(report);
    // The report is all the saver shows: no cover window behind it.
    EXPECT_EQ(VisibleWindowsOf(saver.Id()), std::vector<HWND>{report});
    EXPECT_TRUE(saver.IsRunning()) << "the saver did not wait for the report to close";

    ASSERT_TRUE(::PostMessageA(report, WM_COMMAND, IDOK, 0));
    const std::optional<DWORD> exitCode = saver.WaitForExit(EmulationAllowanceMs(3000));
    ASSERT_TRUE(exitCode) << "the saver still runs after its report closed";
    EXPECT_EQ(*exitCode, c.errorNumber);
    EXPECT_EQ(ReadSettings(), stored) << "the preview changed the store";
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, PreviewOfUnreadableNumber,
    ::testing::Values(
        UnreadableCase{"SwitchAlone", "/p", kTypeMismatch, "Type mismatch"},
        UnreadableCase{"HexEndingInALetter", "/p 12ab", kTypeMismatch, "Type mismatch"},
        UnreadableCase{"Huge", "/p 99999999999", 6, "Overflow"},
        UnreadableCase{"BeyondLongRange", "/p 2147483648", 6, "Overflow"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace velk::wine
