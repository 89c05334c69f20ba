// A control array's elements by their index: each the control of that name
// and index, and an index without an element (a gap, beyond the last, below
// zero, a control of another name or kind) raises SubscriptOutOfRange.
#include <gtest/gtest.h>

#include "platform/form.h"
#include "platform/runtime.h"
#include "platform/testing/fake_services.h"
#include "tests/native/test_form_design.h"

namespace velk {
namespace {

using forms::ControlKind;

const forms::ControlDesign kControls[] = {
    {.name = "imgRow", .kind = ControlKind::Image, .index = 2, .left = 20, .width = 5, .height = 5},
    {.name = "imgOther", .kind = ControlKind::Image, .index = 1, .left = 90, .width = 5, .height = 5},
    {.name = "imgRow", .kind = ControlKind::Image, .index = 0, .left = 0, .width = 5, .height = 5},
    {.name = "imgRow", .kind = ControlKind::Timer, .index = 3, .interval = 0},
    {.name = "imgRow", .kind = ControlKind::Image, .index = 0, .left = 70, .width = 5, .height = 5},
    {.name = "imgSingle", .kind = ControlKind::Image, .left = 50, .width = 5, .height = 5},
};

const forms::FormDesign kDesign =
    test_support::PixelFormDesign("frmArray", "Array", 100, 100, kControls);

class ArrayForm : public forms::Form {
public:
    explicit ArrayForm(forms::Runtime& runtime) : Form(runtime, kDesign), imgRow(*this, "imgRow") {}
    forms::ControlArray<forms::Image> imgRow;
};

TEST(ControlArray, AnIndexFindsItsElementOrRaisesSubscriptOutOfRange) {
    testing::FakeServices fake;
    forms::Runtime runtime(fake, "Array");
    ArrayForm form(runtime);
    form.Load();  // the controls take their design places
    const struct {
        int16_t index;
        int32_t left;  // of the element found; -1: none
    } cases[] = {
        {0, 0},    // the first of two controls with that name and index
        {2, 20},   // placed before a lower index in the design
        {1, -1},   // a gap: index 1 belongs to another name
        {3, -1},   // a timer of the same name is no image
        {4, -1},   // beyond the last
        {-1, -1},  // no index: imgSingle's, and no element
        {-2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        if (c.left >= 0) {
            EXPECT_EQ(form.imgRow(c.index).Bounds().left, c.left);
            continue;
        }
        try {
            form.imgRow(c.index);
            ADD_FAILURE() << "no error raised";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.Number(), ErrorNumber::SubscriptOutOfRange);
        }
    }
}

}  // namespace
}  // namespace velk
