/*
 * Turns text into whole numbers, colours and trimmed or upper-cased text, and numbers back into
 * text. Both text-to-integer entry points share one 64-bit parse, which rounds first, and one
 * range check, which narrows after. Malformed numbers and values out of range are raised as
 * errors, while a malformed colour comes back as nothing. Letters and digits are tested by ASCII
 * range, so the locale plays no part.
 */
#include "platform/text.h"

#include <cmath>
#include <limits>

#include "platform/errors.h"

namespace velk {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

template <class IsTrimmed>
std::string_view Trim(std::string_view text, IsTrimmed isTrimmed) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && isTrimmed(text[first])) ++first;
    while (last > first && isTrimmed(text[last - 1])) --last;
    return text.substr(first, last - first);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of a decimal text rounded to a whole number, halves to even.
// Magnitudes beyond any target type saturate, so that 1 MB of digits still
// ends in an overflow rather than a wrap-around.
int64_t ParseRounded(std::string_view text) {
    // The cap leaves room for one more step: 2^40 times 10 plus 9 is far inside 64 bits, yet 2^40
    // lies beyond the 32-bit range.
    constexpr int64_t kSaturated = int64_t{1} << 40;
    size_t pos = 0;
    const size_t end = text.size();
    while (pos < end && IsBlank(text[pos])) ++pos;
    bool negative = false;
    if (pos < end && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';

    int64_t magnitude = 0;
    size_t digits = 0;
    for (; pos < end && IsDigit(text[pos]); ++pos, ++digits) {
        magnitude = magnitude * 10 + (text[pos] - '0');
        if (magnitude > kSaturated) magnitude = kSaturated;
    }
    // The fraction decides only the rounding: above a half, exactly a half,
    // or below.
    int fractionVersusHalf = -1;
    if (pos < end && text[pos] == '.') {
        ++pos;
        const size_t first = pos;
        bool restNonZero = false;
        for (; pos < end && IsDigit(text[pos]); ++pos, ++digits) {
            if (pos > first && text[pos] != '0') restNonZero = true;
        }
        if (pos > first) {
            const char lead = text[first];
            // A leading 5 is a tie only when nothing but zeros follows: "2.50" gives 0, "2.51"
            // gives 1.
            fractionVersusHalf = lead > '5' ? 1 : lead < '5' ? -1 : restNonZero ? 1 : 0;
        }
    }
    while (pos < end && IsBlank(text[pos])) ++pos;
    // Digits on both sides of the point count, so "5." and ".5" pass while "." and blank text
    // fail.
    if (pos != end || digits == 0) Raise(ErrorNumber::TypeMismatch);

    // Rounding works on the magnitude, so the signs mirror each other: "2.5" gives 2, "-3.5" gives
    // -4.
    if (fractionVersusHalf > 0 || (fractionVersusHalf == 0 && magnitude % 2 == 1)) {
        ++magnitude;
    }
    return negative ? -magnitude : magnitude;
}

template <class Int>
Int ParseAs(std::string_view text) {
    const int64_t value = ParseRounded(text);
    // The check sees the rounded value: for 16 bits "32767.5" becomes 32768 and overflows, while
    // "-32768.5" becomes -32768 and fits.
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) {
        Raise(ErrorNumber::Overflow);
    }
    return static_cast<Int>(value);
}

}  // namespace

int16_t ToInt16(std::string_view text) { return ParseAs<int16_t>(text); }
int32_t ToInt32(std::string_view text) { return ParseAs<int32_t>(text); }

int16_t RoundToInt16(double value) {
    const double rounded = std::nearbyint(value);  // the default mode: halves to even
    // Written as a negated test so that NaN, which compares false with everything, raises too.
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) Raise(ErrorNumber::Overflow);
    return static_cast<int16_t>(rounded);
}

std::string FormatNumber(int64_t value) { return std::to_string(value); }

std::string TrimSpaces(std::string_view text) {
    return std::string(Trim(text, [](char c) { return c == ' '; }));
}

// The result is a view into the caller's text and must not outlive it.
std::string_view TrimBlanks(std::string_view text) { return Trim(text, IsBlank); }

std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        const int high = HexDigit(text[1 + 2 * i]);
        const int low = HexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0) return std::nullopt;
        // For "#FF8000" the channels come out as 255, 128 and 0.
        channels[i] = high * 16 + low;
    }
    return Rgb(channels[0], channels[1], channels[2]);
}

std::string UpperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

}  // namespace velk
