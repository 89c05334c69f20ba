// A timer's tick as the backends hand it back: by the timer's Id(), its
// place in the design plus one. An id that names no running timer of the
// form ticks nothing.
#include <gtest/gtest.h>

#include "platform/form.h"
#include "platform/runtime.h"
#include "platform/testing/fake_services.h"
#include "tests/native/test_form_design.h"

namespace velk {
namespace {

using forms::ControlKind;

const forms::ControlDesign kControls[] = {
    {.name = "imgFirst", .kind = ControlKind::Image, .width = 10, .height = 10},
    {.name = "tmrSlow", .kind = ControlKind::Timer, .interval = 1000},
    {.name = "tmrStopped", .kind = ControlKind::Timer, .interval = 0},
    {.name = "tmrFast", .kind = ControlKind::Timer, .interval = 10},
};

const forms::FormDesign kDesign =
    test_support::PixelFormDesign("frmTimers", "Timers", 100, 100, kControls);

class TimersForm : public forms::Form {
public:
    explicit TimersForm(forms::Runtime& runtime) : Form(runtime, kDesign) {
        for (const char* name : {"tmrSlow", "tmrStopped", "tmrFast"}) {
            Find<forms::Timer>(name).onTick = [this, name] { ticked.emplace_back(name); };
        }
    }
    std::vector<std::string> ticked;
};

TEST(TimerId, TheIdNamesTheTimerByItsPlaceInTheDesign) {
    testing::FakeServices fake;
    forms::Runtime runtime(fake, "Timers");
    TimersForm form(runtime);
    form.Load();
    EXPECT_EQ(form.Find<forms::Timer>("tmrSlow").Id(), 2);
    EXPECT_EQ(form.Find<forms::Timer>("tmrFast").Id(), 4);

    const struct {
        int32_t id;
        std::vector<std::string> ticked;
    } cases[] = {
        {2, {"tmrSlow"}},
        {4, {"tmrFast"}},
        {3, {}},  // a timer that is not running
        {1, {}},  // an image, not a timer
        {0, {}},
        {-1, {}},
        {5, {}},  // beyond the design
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        form.ticked.clear();
        form.RaiseTimer(c.id);
        EXPECT_EQ(form.ticked, c.ticked);
    }
}

}  // namespace
}  // namespace velk
