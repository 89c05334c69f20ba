// The end of a preview: the saver goes when the host destroys its pane or
// dies; a number that names no window ends it at once and silently; a
// command line without a number ends it with the type-mismatch report.
#include <windows.h>

#include <string>

#include "tests/wine/preview_fixture.h"

namespace velk::wine {
namespace {

constexpr const char* kReportTitle = "TarnScreenSaver";
constexpr DWORD kTypeMismatch = 13;

class PreviewEnd : public PreviewTest {};

class PreviewEndByHost : public PreviewTest, public ::testing::WithParamInterface<Arch> {};

TEST_P(PreviewEndByHost, DestroyingThePaneEndsTheSaverWithinASecond) {
    ASSERT_NO_FATAL_FAILURE(StartPreview(GetParam()));
    ASSERT_TRUE(::PostMessageA(frame_, kDestroyPaneMessage, 0, 0));
    DWORD exitCode = 1;
    // A second, natively; the emulated i686 build takes longer to end.
    EXPECT_TRUE(WaitForProcessEnd(saver_.get(), EmulationAllowanceMs(1000), &exitCode))
        << "the saver outlived its pane";
    EXPECT_EQ(exitCode, 0u);
    EXPECT_FALSE(::IsWindow(pane_));
    EXPECT_TRUE(host_.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Hosts, PreviewEndByHost, ::testing::Values(Arch::X86_64, Arch::I686),
                         [](const ::testing::TestParamInfo<Arch>& info) {
                             return std::string(ArchName(info.param));
                         });

TEST_F(PreviewEnd, KillingTheHostEndsTheSaver) {
    ASSERT_NO_FATAL_FAILURE(StartPreview());
    host_.Terminate();
    ASSERT_FALSE(host_.IsRunning());
    EXPECT_TRUE(WaitForProcessEnd(saver_.get(), 2000)) << "the saver outlived its host";
}

// A number that names no window, and the host numbers that have no number.
struct NoWindowCase {
    const char* name;
    bool destroyedWindow;  // the number of a window that was destroyed, else 0
};

void PrintTo(const NoWindowCase& c, std::ostream* out) { *out << c.name; }

class PreviewOfNoWindow : public VelkTest, public ::testing::WithParamInterface<NoWindowCase> {};

TEST_P(PreviewOfNoWindow, EndsAtOnceWithoutAMessage) {
    unsigned long number = 0;
    if (GetParam().destroyedWindow) {
        HWND window = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                        nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        number = static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window) & 0xFFFFFFFFu);
        ::DestroyWindow(window);
        ASSERT_FALSE(::IsWindow(window));
    }
    Process& saver = Start("/p " + std::to_string(number));
    bool reported = false;
    WaitUntil(
        [&] {
            reported |= MessageBoxOf(saver.Id()) != nullptr;
            return reported || !saver.IsRunning();
        },
        5000);
    EXPECT_FALSE(reported) << "a message box appeared";
    const std::optional<DWORD> exitCode = saver.WaitForExit(0);
    ASSERT_TRUE(exitCode) << "the saver still runs";
    EXPECT_EQ(*exitCode, 0u);
}

INSTANTIATE_TEST_SUITE_P(Numbers, PreviewOfNoWindow,
                         ::testing::Values(NoWindowCase{"Zero", false},
                                           NoWindowCase{"DestroyedWindow", true}),
                         [](const ::testing::TestParamInfo<NoWindowCase>& info) {
                             return std::string(info.param.name);
                         });

struct MissingNumberCase {
    const char* name;
    const char* arguments;
};

void PrintTo(const MissingNumberCase& c, std::ostream* out) { *out << '"' << c.arguments << '"'; }

class PreviewWithoutNumber : public VelkTest,
                             public ::testing::WithParamInterface<MissingNumberCase> {};

std::string StaticTexts(HWND dialog) {
    std::string texts;
    for (const HWND control : ChildWindows(dialog, "Static")) texts += ControlText(control) + "\n";
    return texts;
}

TEST_P(PreviewWithoutNumber, ReportsTypeMismatchAndEnds) {
    Process& saver = Start(GetParam().arguments);
    const HWND report = WaitForCaption(kReportTitle, 10000);
    ASSERT_NE(report, nullptr) << "no report titled " << kReportTitle;
    DWORD owner = 0;
    ::GetWindowThreadProcessId(report, &owner);
    EXPECT_EQ(owner, saver.Id());
    EXPECT_EQ(ClassName(report), "#32770");
    EXPECT_NE(StaticTexts(report).find("Type mismatch"), std::string::npos)
        << "the report reads: " << StaticTexts(report);
    // The report is all the saver shows: no cover window behind it.
    EXPECT_EQ(VisibleWindowsOf(saver.Id()), std::vector<HWND>{report});
    EXPECT_TRUE(saver.IsRunning()) << "the saver did not wait for the report to close";

    ASSERT_TRUE(::PostMessageA(report, WM_COMMAND, IDOK, 0));
    const std::optional<DWORD> exitCode = saver.WaitForExit(3000);
    ASSERT_TRUE(exitCode) << "the saver still runs after its report closed";
    EXPECT_EQ(*exitCode, kTypeMismatch);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, PreviewWithoutNumber,
                         ::testing::Values(MissingNumberCase{"SwitchAlone", "/p"},
                                           MissingNumberCase{"HexEndingInALetter", "/p 12ab"}),
                         [](const ::testing::TestParamInfo<MissingNumberCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace velk::wine
