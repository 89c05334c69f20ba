// A form's timers on a Linux backend's timer queue. The queue holds the
// timers of every window, so it knows one by its control, unique among them
// all; the tick names it by its Id(), as every backend does.
#pragma once

#include "platform/linux/timer_queue.h"

namespace velk::forms {
class Form;
class Timer;
}  // namespace velk::forms

namespace velk::linux_common {

// The timer's interval or enabled flag changed: it ticks through
// Form::RaiseTimer every Interval() ms from now, or no more.
void SetFormTimer(TimerQueue& timers, forms::Form& form, const forms::Timer& timer);
// The form's window goes: none of its timers ticks again.
void StopFormTimers(TimerQueue& timers, const forms::Form& form);

}  // namespace velk::linux_common
