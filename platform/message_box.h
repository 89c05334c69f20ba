// A message box with one OK button: the About text, and the report of an
// error that ends the program.
#pragma once

#include <string_view>

namespace velk::forms {

enum class MessageKind {
    Plain,  // text only
    Error,  // with the system's error sign
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    // Shows the box and returns when the user has closed it. While it is
    // open the program's windows hold back their input and timer events.
    virtual void ShowMessage(std::string_view text, std::string_view title,
                             MessageKind kind) = 0;
};

}  // namespace velk::forms
