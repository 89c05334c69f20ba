// The saver covers every monitor: the plain windows each layout needs, how
// open windows follow a change of layout, and which run mode asks for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "cover_fixture.h"
#include "platform/monitor_layout.h"

namespace velk {
namespace {

using forms::CoverPlan;
using forms::Monitor;
using forms::Rect;

// Checks the layout functions with tables, then the running saver through a fake system.
// PrimaryMonitor picks the monitor that carries the design, OtherMonitorAreas lists the areas left
// to cover, and PlanCovers turns the open windows into the needed ones; their results are compared
// with plain expected data, areas as text so that a failure shows readable edges. PlanCovers is
// judged by carrying out its plan on a list, not by its exact moves. The fixture tests start the
// program in one of its modes and read the calls the fake recorded, or send it mouse moves.
std::string Describe(const Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// Keeps the order of the areas, so comparing two results also compares their order unless the
// caller sorts them first.
std::vector<std::string> Describe(const std::vector<Rect>& areas) {
    std::vector<std::string> text;
    for (const Rect& r : areas) text.push_back(Describe(r));
    return text;
}

struct LayoutCase {
    const char* name;
    std::vector<Monitor> monitors;
    std::vector<Rect> covered;  // the plain windows needed, in order
};

// Edges are left, top, right, bottom, with right and bottom just outside the area: a neighbour on
// the right starts at 1920, not 1921.
const Rect kPrimaryFullHd{0, 0, 1920, 1080};

std::vector<LayoutCase> Layouts() {
    // The flag after each area is the system's primary mark. LargePrimary and AboveAndLeftOfIt
    // list the primary second, so its place in the list must not matter. A monitor that mirrors
    // the primary needs no window, two reports of one area need a single window, and an area from
    // 1920 to 1920 has no width and gets none.
    return {
        {"OneMonitor", {{{0, 0, 1280, 1024}, true}}, {}},
        {"RightAndBelow",
         {{kPrimaryFullHd, true}, {{1920, 0, 3200, 1024}, false}, {{0, 1080, 1024, 1848}, false}},
         {{1920, 0, 3200, 1024}, {0, 1080, 1024, 1848}}},
        {"LargePrimary",
         {{{3840, 0, 5760, 1080}, false}, {{0, 0, 3840, 2160}, true}},
         {{3840, 0, 5760, 1080}}},
        {"LeftAndAbove",
         {{kPrimaryFullHd, true}, {{-1280, 0, 0, 1024}, false}, {{0, -768, 1024, 0}, false}},
         {{-1280, 0, 0, 1024}, {0, -768, 1024, 0}}},
        {"AboveAndLeftOfIt", {{{-1024, -768, 0, 0}, false}, {kPrimaryFullHd, true}},
         {{-1024, -768, 0, 0}}},
        {"MirroredPrimary", {{kPrimaryFullHd, true}, {kPrimaryFullHd, false}}, {}},
        {"RepeatedSecondary",
         {{kPrimaryFullHd, true}, {{1920, 0, 3200, 1024}, false}, {{1920, 0, 3200, 1024}, false}},
         {{1920, 0, 3200, 1024}}},
        {"EmptyMonitor", {{kPrimaryFullHd, true}, {{1920, 0, 1920, 1024}, false}}, {}},
        {"NoMonitorReported", {}, {}},
    };
}

TEST(OtherMonitorAreas, EveryMonitorButThePrimaryGetsAWindowOfItsOwnSize) {
    for (const LayoutCase& c : Layouts()) {
        SCOPED_TRACE(c.name);
        // Compared unsorted: the areas must come in the order the monitors were reported, as in
        // RightAndBelow, where the right one precedes the one below.
        EXPECT_EQ(Describe(forms::OtherMonitorAreas(c.monitors)), Describe(c.covered));
    }
}

// The monitor that carries the design: the system's mark first; without one
// (Wayland), the one at the origin even when listed later; else the first.
TEST(PrimaryMonitor, TheMarkedOneElseTheOneAtTheOriginElseTheFirst) {
    const struct {
        const char* name;
        std::vector<Monitor> monitors;
        // An index into monitors; an empty list has no primary, which differs from index 0.
        std::optional<size_t> primary;
    } cases[] = {
        {"MarkedAwayFromTheOrigin", {{kPrimaryFullHd, false}, {{1920, 0, 3200, 1024}, true}}, 1},
        {"UnmarkedAtTheOriginListedSecond",
         {{{1920, 0, 3200, 1024}, false}, {kPrimaryFullHd, false}}, 1},
        {"UnmarkedNoneAtTheOrigin",
         {{{100, 0, 1380, 1024}, false}, {{-1280, 0, 0, 1024}, false}}, 0},
        {"NoMonitor", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(forms::PrimaryMonitor(c.monitors), c.primary);
    }
}

// The windows after a plan has been carried out, as CoverPlan describes it.
std::vector<Rect> Apply(std::vector<Rect> open, const CoverPlan& plan) {
    // Window numbers in a plan refer to the list as it was before any change, so moves go first,
    // while no window has shifted. A number out of range makes at() throw and fails the test.
    for (const CoverPlan::Move& move : plan.moves) open.at(move.window) = move.area;
    // Closes from the back, so that an erase does not shift the windows still to be closed: for
    // closes 0 and 1, window 1 goes first and 0 keeps its number. This relies on ascending
    // numbers, which the test also checks.
    for (auto it = plan.closes.rbegin(); it != plan.closes.rend(); ++it) {
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(*it));
    }
    open.insert(open.end(), plan.opens.begin(), plan.opens.end());
    return open;
}

struct ChangeCase {
    const char* name;
    std::vector<Rect> open;
    std::vector<Rect> needed;
    // How many steps the plan may take, so a plan that reaches the right areas by needless work
    // still fails.
    size_t moves, opens, closes;
};

const Rect kRight{1920, 0, 3200, 1024};
const Rect kBelow{0, 1080, 1024, 1848};
const Rect kLeft{-1280, 0, 0, 1024};
const Rect kRightLarger{1920, 0, 4480, 1440};

std::vector<ChangeCase> Changes() {
    // A window is reused before another is opened: a monitor that moved from right to left costs
    // one move, not a close and an open. In the last case kBelow stays, one of the other two
    // windows moves to kRightLarger and the remaining one closes; the counts leave open which of
    // them moves.
    return {
        {"Unchanged", {kRight, kBelow}, {kRight, kBelow}, 0, 0, 0},
        {"SameMonitorsReportedInAnotherOrder", {kRight, kBelow}, {kBelow, kRight}, 0, 0, 0},
        {"MonitorAdded", {kRight}, {kRight, kBelow}, 0, 1, 0},
        {"FirstMonitorAdded", {}, {kLeft}, 0, 1, 0},
        {"MonitorRemoved", {kRight, kBelow}, {kBelow}, 0, 0, 1},
        {"LastMonitorRemoved", {kRight, kBelow}, {}, 0, 0, 2},
        {"MonitorResized", {kBelow, kRight}, {kBelow, kRightLarger}, 1, 0, 0},
        {"MonitorMovedToTheLeft", {kRight}, {kLeft}, 1, 0, 0},
        {"OneResizedAndOneAdded", {kRight}, {kRightLarger, kLeft}, 1, 1, 0},
        {"OneRemovedAndAnotherResized", {kRight, kBelow, kLeft}, {kRightLarger, kBelow}, 1, 0, 1},
    };
}

TEST(PlanCovers, WindowsFollowTheLayoutAndThoseInPlaceStayUntouched) {
    for (const ChangeCase& c : Changes()) {
        SCOPED_TRACE(c.name);
        const CoverPlan plan = forms::PlanCovers(c.open, c.needed);
        std::vector<std::string> after = Describe(Apply(c.open, plan));
        std::vector<std::string> needed = Describe(c.needed);
        // Which window covers which monitor does not matter. With the monitors reported in another
        // order the windows stay right, below while the need reads below, right; the two lists
        // match only once sorted.
        std::sort(after.begin(), after.end());
        std::sort(needed.begin(), needed.end());
        EXPECT_EQ(after, needed);
        // Closing all windows and opening new ones would also end with the right areas; the counts
        // rule that out.
        EXPECT_EQ(plan.moves.size(), c.moves);
        EXPECT_EQ(plan.opens.size(), c.opens);
        EXPECT_EQ(plan.closes.size(), c.closes);
        EXPECT_TRUE(std::is_sorted(plan.closes.begin(), plan.closes.end()));
    }
}

// Only the saver covers the other monitors, once its own window shows and
// before the pointer goes.
class MonitorCoverTest : public CoverTest {};

TEST_F(MonitorCoverTest, TheSaverAsksForTheOtherMonitorsOnceAfterShowingItsWindow) {
    StartSaver();
    // Comparing the whole list proves a single call, made for the cover window.
    EXPECT_EQ(fake.CallsStartingWith("CoverOtherMonitors"),
              std::vector<std::string>{"CoverOtherMonitors frmCover"});
    const int shown = fake.IndexOfCall("Show frmCover");
    const int covered = fake.IndexOfCall("CoverOtherMonitors frmCover");
    // IndexOfCall gives -1 for a call that was not made, which would pass as earlier than the
    // others. With this one known to exist, the two comparisons below also prove that the other
    // calls were made.
    ASSERT_GE(shown, 0);
    EXPECT_LT(shown, covered);
    EXPECT_LT(covered, fake.IndexOfCall("Pointer hidden"));
}

TEST_F(MonitorCoverTest, ThePreviewAndTheDialogLeaveTheOtherMonitorsAlone) {
    StartPreview();
    EXPECT_TRUE(fake.CallsStartingWith("CoverOtherMonitors").empty());
    // Starts afresh, so that the dialog's run is checked apart from the preview's.
    Fresh();
    Run("/c");
    EXPECT_TRUE(fake.CallsStartingWith("CoverOtherMonitors").empty());
}

TEST_F(MonitorCoverTest, ASecondCopyThatEndsAtTheGuardCoversNothing) {
    fake.prevInstance = true;
    fake.AddForeignWindow("TarnScreenSaver");
    Run("/s");
    // An empty call list would also result from a saver that had not got that far; the exit code
    // shows that this copy has ended.
    ASSERT_TRUE(exitCode.has_value());
    EXPECT_TRUE(fake.CallsStartingWith("CoverOtherMonitors").empty());
}

// Input from another monitor arrives in the cover window's coordinates,
// which lie outside its client area, left of or above it negative.
TEST_F(MonitorCoverTest, MovesFromOtherMonitorsAreMeasuredByTheSameRule) {
    struct Case {
        const char* name;
        float restX, restY;  // the first event: only recorded
        float nextX, nextY;
        bool ends;
    };
    // A change of 4 on one axis is tolerated and 5 ends the saver, whichever the direction: -640
    // to -645 is 5 to the left, -384 to -379 is 5 down. The sign and size of the coordinates
    // themselves must not count.
    const Case cases[] = {
        {"LeftOfThePrimaryBy4", -640, 512, -644, 512, false},
        {"LeftOfThePrimaryBy5", -640, 512, -645, 512, true},
        {"AboveThePrimaryBy5", 512, -384, 512, -379, true},
        {"RightOfALargePrimaryBy4", 4800, 540, 4800, 544, false},
        {"RightOfALargePrimaryBy5", 4800, 540, 4805, 540, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case may have ended the saver, so the next one needs a new run with no position
        // recorded yet.
        Fresh();
        StartSaver();
        cover().RaiseMouseMove(0, 0, c.restX, c.restY);
        // The first position lies hundreds of units from 0, 0; still running here shows that it is
        // not measured against the origin.
        ExpectStillRunning();
        cover().RaiseMouseMove(0, 0, c.nextX, c.nextY);
        if (c.ends) {
            ExpectSaverEnded();
        } else {
            ExpectStillRunning();
        }
    }
}

}  // namespace
}  // namespace velk
