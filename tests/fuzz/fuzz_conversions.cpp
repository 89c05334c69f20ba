// Fuzz target: the conversions between text and whole numbers.
//
// The input is read three ways: as a text for ToInt16 and ToInt32, as the
// bytes of a 64-bit integer for FormatNumber, and as the bytes of a double
// and of a float for RoundToInt16.
//
// Checked: no input crashes or trips a sanitizer; on texts short enough for
// the slow reference, both conversions agree with it; on any text, the two
// conversions agree with each other; a converted value formats as plain
// decimal text that converts back to itself; FormatNumber writes what printf
// writes; rounding agrees with a reference built on floor.
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/text.h"
#include "tests/fuzz/fuzz_support.h"

namespace velk::fuzz {
namespace {

constexpr size_t kReferenceLimit = 256;

void CheckTextConversions(std::string_view text) {
    const std::string where = "text \"" + Printable(text) + "\"";
    const Outcome as16 = Capture([&] { return ToInt16(text); });
    const Outcome as32 = Capture([&] { return ToInt32(text); });

    if (text.size() <= kReferenceLimit) {
        ExpectSame(as16, ReferenceToInt(text, INT16_MIN, INT16_MAX), "ToInt16 of " + where);
        ExpectSame(as32, ReferenceToInt(text, INT32_MIN, INT32_MAX), "ToInt32 of " + where);
    }

    // The two widths read the same number: they differ only in range.
    if (as32.value) {
        const bool fits16 = *as32.value >= INT16_MIN && *as32.value <= INT16_MAX;
        ExpectSame(as16, fits16 ? as32 : Outcome::Error(ErrorNumber::Overflow),
                   "ToInt16 against ToInt32 of " + where);
        const std::string formatted = FormatNumber(*as32.value);
        ExpectSame(Capture([&] { return ToInt32(formatted); }), as32,
                   "ToInt32 of FormatNumber of " + where);
        Expect(FormatNumber(ToInt32(formatted)) == formatted,
               "FormatNumber is not stable for " + where);
    } else {
        // No 32-bit value: a text that is no number is no 16-bit number
        // either, and a number too large for 32 bits is too large for 16.
        ExpectSame(as16, as32, "ToInt16 against ToInt32 of " + where);
    }
}

void CheckFormatting(int64_t value) {
    char expected[32];
    std::snprintf(expected, sizeof expected, "%" PRId64, value);
    const std::string formatted = FormatNumber(value);
    Expect(formatted == expected, "FormatNumber(" + std::string(expected) + ") wrote " + formatted);

    const Outcome as32 = Capture([&] { return ToInt32(formatted); });
    const bool fits32 = value >= INT32_MIN && value <= INT32_MAX;
    ExpectSame(as32, fits32 ? Outcome::Value(value) : Outcome::Error(ErrorNumber::Overflow),
               "ToInt32 of " + formatted);
    const Outcome as16 = Capture([&] { return ToInt16(formatted); });
    const bool fits16 = value >= INT16_MIN && value <= INT16_MAX;
    ExpectSame(as16, fits16 ? Outcome::Value(value) : Outcome::Error(ErrorNumber::Overflow),
               "ToInt16 of " + formatted);
}

void CheckRounding(double value) {
    char shown[64];
    std::snprintf(shown, sizeof shown, "%.17g", value);
    ExpectSame(Capture([&] { return RoundToInt16(value); }), ReferenceRoundToInt16(value),
               std::string("RoundToInt16(") + shown + ")");
}

}  // namespace
}  // namespace velk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velk::fuzz;
    CheckTextConversions(std::string_view(reinterpret_cast<const char*>(data), size));

    if (size >= sizeof(int64_t)) {
        int64_t value;
        std::memcpy(&value, data, sizeof value);
        CheckFormatting(value);
        // Small values matter most: the same bytes, shifted into the 16-
        // and 32-bit neighbourhoods.
        CheckFormatting(value >> 32);
        CheckFormatting(value >> 47);

        double number;
        std::memcpy(&number, data, sizeof number);
        CheckRounding(number);
    }
    if (size >= sizeof(float)) {
        float number;
        std::memcpy(&number, data, sizeof number);
        CheckRounding(number);
    }
    return 0;
}
