#include "platform/errors.h"

namespace velk {

const char* DescribeError(ErrorNumber number) {
    switch (number) {
    case ErrorNumber::InvalidProcedureCall: return "Invalid procedure call or argument";
    case ErrorNumber::Overflow: return "Overflow";
    case ErrorNumber::SubscriptOutOfRange: return "Subscript out of range";
    case ErrorNumber::TypeMismatch: return "Type mismatch";
    case ErrorNumber::InvalidPropertyValue: return "Invalid property value";
    }
    return "Application-defined or object-defined error";
}

RuntimeError::RuntimeError(ErrorNumber number)
    : number_(number), description_(DescribeError(number)) {}

void Raise(ErrorNumber number) { throw RuntimeError(number); }

}  // namespace velk
