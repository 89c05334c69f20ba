// What the test backend reports of the program's windows, read from the
// real ones: a frame or none (by the style bits the Win32 backend gives
// it), the caption, the parent and the place. The native tests check the
// program against the test backend's values; these show that the real
// windows hold the same.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "config/frm_config_design.h"
#include "cover/frm_cover_design.h"
#include "platform/win32/window_styles.h"
#include "tests/wine/robust_support.h"

namespace velk::wine::robust {
namespace {

int32_t StyleOf(HWND window) { return ::GetWindowLongA(window, GWL_STYLE); }

std::string Hex(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

class BackendFacts : public VelkTest {};

// The saver's cover window and the dialog, both top-level windows.
TEST_F(BackendFacts, TheTopLevelWindows) {
    const struct {
        const char* mode;
        const forms::FormDesign& design;
        const char* caption;
    } cases[] = {{"/s", kFrmCoverDesign, ""}, {"/c", kFrmConfigDesign, kFrmConfigDesign.caption}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Process& program = Start(c.mode);
        const HWND window = WaitForVisibleWindow(program.Id());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(Hex(StyleOf(window)),
                  Hex(static_cast<int32_t>(win32::CreatedWindowStyle(c.design) | WS_VISIBLE)));
        EXPECT_EQ(Caption(window), c.caption);
        EXPECT_EQ(::GetAncestor(window, GA_PARENT), ::GetDesktopWindow());
        program.Terminate();
    }
}

TEST_F(BackendFacts, ThePreviewWindowInItsPane) {
    PreviewHost host = PreviewHost::Start();
    Process& preview = Start("/p " + host.PaneNumber());
    const HWND window = WaitForCoverIn(host.Pane(), preview.Id());
    ASSERT_NE(window, nullptr);
    // It joins the pane first and shows when it is placed there.
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(window) != FALSE; },
                          EmulationAllowanceMs(5000)));
    EXPECT_EQ(Hex(StyleOf(window)), Hex(static_cast<int32_t>(win32::CreatedWindowStyle(kFrmCoverDesign) |
                                                             WS_CHILD | WS_VISIBLE)));
    EXPECT_EQ(Caption(window), "Preview");
    EXPECT_EQ(::GetAncestor(window, GA_PARENT), host.Pane());
    RECT pane{}, cover{};
    ::GetClientRect(host.Pane(), &pane);
    ::GetWindowRect(window, &cover);
    ::MapWindowPoints(HWND_DESKTOP, host.Pane(), reinterpret_cast<POINT*>(&cover), 2);
    EXPECT_TRUE(::EqualRect(&cover, &pane))
        << cover.left << "," << cover.top << "," << cover.right << "," << cover.bottom;
    host.Close();
    EXPECT_EQ(preview.WaitForExit(EmulationAllowanceMs(5000)), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace velk::wine::robust
