// One way a change of images reaches the screen: the form hands its window
// the net change once per event, each changed area once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/repaint.h"
#include "platform/runtime.h"
#include "platform/testing/fake_services.h"
#include "tests/native/test_form_design.h"

namespace velk {
namespace {

using forms::ImageOnScreen;
using forms::Rect;

// Writes the areas as one string, so that a failed comparison prints coordinates and the order of
// the areas counts too. The pair kA, kB reads "(10,20,40,60)(100,20,130,60)", and an empty list
// gives an empty string.
std::string Describe(const std::vector<Rect>& areas) {
    std::string text;
    for (const Rect& r : areas) {
        text += "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
    }
    return text;
}

// One image before and after: the entries of was and now pair up by index, so both lists need the
// same length. In the table, the first flag of an entry says whether the image shows, the second
// whether it is stretched.
struct NetChangeCase {
    const char* name;
    std::vector<ImageOnScreen> was, now;
    std::vector<Rect> expected;
};

// Rectangles hold edges, not sizes. Left 10 and top 20 with width 30 and height 40 end at right 40
// and bottom 60.
const Rect kA{10, 20, 40, 60};
const Rect kB{100, 20, 130, 60};

// A move needs both places, the old one to clear it and the new one to draw it. An image hidden
// both before and after needs neither, however far it moved.
TEST(NetChange, PaintsWhereAChangedImageWasAndIs) {
    const NetChangeCase cases[] = {
        {"hidden and moved", {{false, false, kA}}, {{false, false, kB}}, {}},
        {"shown, unchanged", {{true, true, kA}}, {{true, true, kA}}, {}},
        {"appears", {{false, false, kA}}, {{true, false, kA}}, {kA}},
        {"disappears", {{true, false, kA}}, {{false, false, kA}}, {kA}},
        {"moves", {{true, false, kA}}, {{true, false, kB}}, {kA, kB}},
        {"stretched in place: its area once", {{true, false, kA}}, {{true, true, kA}}, {kA}},
        {"an empty place paints nothing", {{true, false, {5, 5, 5, 30}}}, {{true, false, kB}},
         {kB}},
        {"two images over one area: once",
         {{true, false, kA}, {false, false, kB}},
         {{false, false, kA}, {true, false, kA}},
         {kA}},
    };
    for (const NetChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(forms::NetChange(c.was, c.now)), Describe(c.expected));
    }
}

// A window of four images and a timer whose handlers a test sets.
const forms::ControlDesign kControls[] = {
    {.name = "imgA", .kind = forms::ControlKind::Image, .left = 10, .top = 20, .width = 30,
     .height = 40},
    {.name = "imgB", .kind = forms::ControlKind::Image, .left = 100, .top = 20, .width = 30,
     .height = 40},
    {.name = "imgC", .kind = forms::ControlKind::Image, .left = 200, .top = 20, .width = 30,
     .height = 40, .visible = false},
    {.name = "imgD", .kind = forms::ControlKind::Image, .left = 300, .top = 20, .width = 30,
     .height = 40},
    {.name = "tmrStep", .kind = forms::ControlKind::Timer, .interval = 100},
};

// With pixels as the unit, the areas expected below can be worked out directly from the numbers in
// kControls.
const forms::FormDesign kDesign =
    test_support::PixelFormDesign("frmPictures", "Pictures", 640, 480, kControls,
                                  /*systemBackColor=*/false);

// Gives a test its controls by name and passes the form's two events on to whatever function the
// test has set.
class PicturesForm : public forms::Form {
public:
    explicit PicturesForm(forms::Runtime& runtime) : Form(runtime, kDesign) {}
    forms::Image& A() { return Find<forms::Image>("imgA"); }
    forms::Image& B() { return Find<forms::Image>("imgB"); }
    forms::Image& C() { return Find<forms::Image>("imgC"); }
    forms::Image& D() { return Find<forms::Image>("imgD"); }
    forms::Timer& Step() { return Find<forms::Timer>("tmrStep"); }

    // Both may stay empty. Calling an empty std::function throws, hence the checks in the two
    // overrides. onLoad must be set before the form is loaded, or its changes are missed.
    std::function<void()> onLoad, onClick;

protected:
    void Form_Load() override {
        if (onLoad) onLoad();
    }
    void Form_Click() override {
        if (onClick) onClick();
    }
};

class RepaintTest : public ::testing::Test {
protected:
    RepaintTest() : runtime(fake, "Pictures"), form(runtime) {}

    // The outer list has one entry per repaint handed to the window, and the inner list has that
    // repaint's areas. Its size therefore tells how often the window was asked to paint.
    std::vector<std::vector<Rect>>& Repaints() { return testing::PeerOf(form).repaints; }

    // Several changes over several images, one of them back where it began.
    void ChangeSeveral() {
        // The image goes from 10,20 to 60,70 by way of 50,20 and 50,70. Those two stops must not
        // show up among the areas.
        form.A().SetLeft(50);
        form.A().SetTop(70);
        form.A().SetLeft(60);
        form.B().SetVisible(false);
        form.C().SetVisible(true);
        // Hidden and shown again within the same event, imgD ends as it began and adds no area.
        form.D().SetVisible(false);
        form.D().SetVisible(true);
    }
    // The areas in the order of the controls, old place before new: imgA at 10,20 and then at
    // 60,70, imgB where it was, imgC where it now shows.
    static std::vector<Rect> SeveralNetChange() {
        return {{10, 20, 40, 60}, {60, 70, 90, 110}, {100, 20, 130, 60}, {200, 20, 230, 60}};
    }

    // Members are built in this order and destroyed in reverse. The runtime is built from the fake
    // services and the form from the runtime, so the order must stay.
    testing::FakeServices fake;
    forms::Runtime runtime;
    PicturesForm form;
};

TEST_F(RepaintTest, AHandlerOutsideATickRepaintsEachChangedAreaOnce) {
    form.onClick = [this] { ChangeSeveral(); };
    form.Show();
    form.RaiseClick();
    // An assertion that stops the test, because the next line reads the first entry. The count of
    // one also shows that Show added no repaint of its own.
    ASSERT_EQ(Repaints().size(), 1u);
    EXPECT_EQ(Describe(Repaints()[0]), Describe(SeveralNetChange()));
}

TEST_F(RepaintTest, ATickRepaintsItsNetChangeOnce) {
    form.Step().onTick = [this] { ChangeSeveral(); };
    form.Show();
    // Raises the tick directly, so the test does not wait for the 100 of the timer's interval. The
    // result must equal that of a click.
    form.RaiseTimer(form.Step());
    ASSERT_EQ(Repaints().size(), 1u);
    EXPECT_EQ(Describe(Repaints()[0]), Describe(SeveralNetChange()));
}

TEST_F(RepaintTest, AnEventThatEndsAsItBeganRepaintsNothing) {
    form.onClick = [this] {
        // The left edge goes from 10 to 500 and back to its design value of 10, so the image's
        // place before and after is the same.
        form.A().SetLeft(500);
        form.A().SetLeft(10);
        form.B().SetVisible(false);
        form.B().SetVisible(true);
    };
    form.Show();
    form.RaiseClick();
    EXPECT_TRUE(Repaints().empty());
}

// The window paints what the images show when it first appears; what
// Form_Load changes after it was created is one change.
TEST_F(RepaintTest, LoadingRepaintsWhatFormLoadChangedOnce) {
    form.onLoad = [this] {
        form.A().SetVisible(false);
        form.B().SetVisible(false);
    };
    form.Load();
    ASSERT_EQ(Repaints().size(), 1u);
    EXPECT_EQ(Describe(Repaints()[0]), Describe({{10, 20, 40, 60}, {100, 20, 130, 60}}));
}

// Outside any event (Main's own statements) each change goes at once.
TEST_F(RepaintTest, AChangeOutsideAnEventRepaintsAtOnce) {
    form.Show();
    // Only the left edge moves. The width stays 30, so the new area runs from 50 to 80, and the
    // repaint lists the old place and then the new one.
    form.A().SetLeft(50);
    form.B().SetVisible(false);
    ASSERT_EQ(Repaints().size(), 2u);
    EXPECT_EQ(Describe(Repaints()[0]), Describe({{10, 20, 40, 60}, {50, 20, 80, 60}}));
    EXPECT_EQ(Describe(Repaints()[1]), Describe({{100, 20, 130, 60}}));
}

TEST_F(RepaintTest, AHandlerThatUnloadsTheFormRepaintsNothingAfterwards) {
    form.onClick = [this] {
        // Hiding imgA would by itself leave one area to paint at the end of the event. The unload
        // in the same handler must drop it.
        form.A().SetVisible(false);
        form.Unload();
    };
    form.Show();
    form.RaiseClick();
    EXPECT_TRUE(Repaints().empty());
}

}  // namespace
}  // namespace velk
