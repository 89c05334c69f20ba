// The message box and the random numbers of the Linux program.
#pragma once

#include <string_view>

#include "platform/message_box.h"
#include "platform/random.h"
#include "platform/random_source.h"

namespace velk::linux_common {

// XScreenSaver shows what a module writes to standard error on the screen,
// so a message goes there, one line, headed by the program's name.
class StandardErrorMessages : public forms::MessageBoxes {
public:
    void ShowMessage(std::string_view text, std::string_view title,
                     forms::MessageKind kind) override;
};

class ClockRandom : public forms::RandomSource {
public:
    void Randomize() override;
    float Rnd() override { return random_.Next(); }

private:
    ClockSeededRandom random_;
};

}  // namespace velk::linux_common
