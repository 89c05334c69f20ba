/*
 * Writes messages to standard error as single lines, and reseeds the random numbers from the
 * system clock.
 */
#include "platform/linux/platform_services.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace velk::linux_common {

void StandardErrorMessages::ShowMessage(std::string_view text, std::string_view title,
                                        forms::MessageKind) {
    // One line: the breaks of a message box's text become single spaces.
    std::string line;
    for (const char c : text) {
        const bool isBreak = c == '\n' || c == '\r';
        // A run of breaks adds one space and leading breaks add none: "a\r\n\r\nb" becomes "a b".
        if (!isBreak) line += c;
        else if (!line.empty() && line.back() != ' ') line += ' ';
    }
    // The precision bounds the title, as a string_view need not end in a null.
    std::fprintf(stderr, "velk: %.*s: %s\n", static_cast<int>(title.size()), title.data(),
                 line.c_str());
}

void ClockRandom::Randomize() {
    random_.Reseed(static_cast<uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count()));
}

}  // namespace velk::linux_common
