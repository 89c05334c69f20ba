/*
 * Ties a form's timers to the shared queue, using each timer's address as its key.
 */
#include "platform/linux/form_timers.h"

#include <algorithm>

#include "platform/form.h"

namespace velk::linux_common {

void SetFormTimer(TimerQueue& timers, forms::Form& form, const forms::Timer& timer) {
    const int32_t id = timer.Id();
    // The callback keeps a reference to the form, so StopFormTimers must run before the form is
    // destroyed.
    timers.Set(&timer, timer.Running() ? timer.Interval() : 0, Clock::now(),
               [&form, id] { form.RaiseTimer(id); });
}

void StopFormTimers(TimerQueue& timers, const forms::Form& form) {
    timers.StopAll([&form](TimerQueue::Key key) {
        return std::any_of(form.Controls().begin(), form.Controls().end(),
                           [key](const auto& control) { return control.get() == key; });
    });
}

}  // namespace velk::linux_common
