// Runtime errors of the forms layer: a number and a description, raised as
// exceptions and caught where an event handler (or Main) was entered.
#pragma once

#include <exception>
#include <string>

namespace velk {

enum class ErrorNumber : int {
    InvalidProcedureCall = 5,
    Overflow = 6,
    OutOfMemory = 7,
    SubscriptOutOfRange = 9,
    TypeMismatch = 13,
    InternalError = 51,
    InvalidPropertyValue = 380,
};

class RuntimeError : public std::exception {
public:
    explicit RuntimeError(ErrorNumber number);
    RuntimeError(ErrorNumber number, std::string description);
    ErrorNumber Number() const { return number_; }
    const std::string& Description() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

private:
    ErrorNumber number_;
    std::string description_;
};

[[noreturn]] void Raise(ErrorNumber number);

// The description the runtime shows for an error number ("Type mismatch" ...).
const char* DescribeError(ErrorNumber number);

// Any exception as the runtime reports it: a runtime error as it is, an
// exhausted memory as OutOfMemory, anything else as InternalError with
// what the exception says of itself.
RuntimeError AsRuntimeError(std::exception_ptr error);

// Runs one step of a handler with errors ignored: a step that raises a
// runtime error is skipped and the handler goes on with the next one.
template <class Step>
void IgnoreErrors(Step&& step) {
    try {
        step();
    } catch (const RuntimeError&) {
    }
}

}  // namespace velk
