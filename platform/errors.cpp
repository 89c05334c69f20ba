#include "platform/errors.h"

#include <new>
#include <utility>

namespace velk {

const char* DescribeError(ErrorNumber number) {
    switch (number) {
    case ErrorNumber::InvalidProcedureCall: return "Invalid procedure call or argument";
    case ErrorNumber::Overflow: return "Overflow";
    case ErrorNumber::OutOfMemory: return "Out of memory";
    case ErrorNumber::SubscriptOutOfRange: return "Subscript out of range";
    case ErrorNumber::TypeMismatch: return "Type mismatch";
    case ErrorNumber::InternalError: return "Internal error";
    case ErrorNumber::InvalidPropertyValue: return "Invalid property value";
    }
    return "Application-defined or object-defined error";
}

RuntimeError::RuntimeError(ErrorNumber number)
    : number_(number), description_(DescribeError(number)) {}

RuntimeError::RuntimeError(ErrorNumber number, std::string description)
    : number_(number), description_(std::move(description)) {}

void Raise(ErrorNumber number) { throw RuntimeError(number); }

RuntimeError AsRuntimeError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeError& runtimeError) {
        return runtimeError;
    } catch (const std::bad_alloc&) {
        return RuntimeError(ErrorNumber::OutOfMemory);
    } catch (const std::exception& other) {
        const std::string what = other.what();
        const char* internal = DescribeError(ErrorNumber::InternalError);
        return RuntimeError(ErrorNumber::InternalError,
                            what.empty() ? internal : std::string(internal) + ": " + what);
    } catch (...) {
        return RuntimeError(ErrorNumber::InternalError);
    }
}

}  // namespace velk
