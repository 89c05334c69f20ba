#include <gtest/gtest.h>

#include <string>

#include "platform/errors.h"
#include "platform/text.h"

namespace velk {
namespace {

struct Conversion {
    const char* text;
    int64_t expected;  // or the error below
    std::optional<ErrorNumber> error16;
    std::optional<ErrorNumber> error32;
};

}  // namespace
}  // namespace velk
