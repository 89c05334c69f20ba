// What the fuzz targets share: outcomes of a call (a value or a runtime
// error), a check that stops the run with a readable message, and slow
// reference versions of the conversions, written from their documented
// behaviour rather than from the program's code, to compare against.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "platform/errors.h"

namespace velk::fuzz {

// A value or the number of the runtime error that was raised instead.
struct Outcome {
    std::optional<int64_t> value;
    std::optional<ErrorNumber> error;

    static Outcome Value(int64_t v) { return {v, std::nullopt}; }
    static Outcome Error(ErrorNumber e) { return {std::nullopt, e}; }
    bool operator==(const Outcome&) const = default;
};

inline std::string Describe(const Outcome& outcome) {
    if (outcome.value) return "value " + std::to_string(*outcome.value);
    if (outcome.error) return "error " + std::to_string(static_cast<int>(*outcome.error));
    return "nothing";
}

template <class Call>
Outcome Capture(Call&& call) {
    try {
        return Outcome::Value(static_cast<int64_t>(call()));
    } catch (const RuntimeError& error) {
        return Outcome::Error(error.Number());
    }
}

// Printable form of a fuzz input for failure messages (long inputs cut).
inline std::string Printable(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size() && i < 200; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            out += buffer;
        }
    }
    if (text.size() > 200) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

// Stops the run: libFuzzer keeps the input as a crash.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

inline void Expect(bool condition, const std::string& what) {
    if (!condition) Fail(what);
}

inline void ExpectSame(const Outcome& actual, const Outcome& expected, const std::string& what) {
    if (!(actual == expected)) {
        Fail(what + ": got " + Describe(actual) + ", expected " + Describe(expected));
    }
}

// The documented text-to-integer conversion: blanks (space, tab) around an
// optional sign and a decimal number with an optional fraction; at least one
// digit. Rounds to the nearest, a tie to the even one. Returns TypeMismatch
// for any other form, Overflow outside [min, max]. Slow (a regular
// expression): for short texts only.
inline Outcome ReferenceToInt(std::string_view text, int64_t min, int64_t max) {
    static const std::regex kNumber(R"([ \t]*([+-]?)([0-9]*)(?:\.([0-9]*))?[ \t]*)");
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_match(text.begin(), text.end(), match, kNumber)) {
        return Outcome::Error(ErrorNumber::TypeMismatch);
    }
    const std::string sign = match[1].str();
    std::string whole = match[2].str();
    std::string fraction = match[3].matched ? match[3].str() : std::string();
    if (whole.empty() && fraction.empty()) return Outcome::Error(ErrorNumber::TypeMismatch);

    whole.erase(0, whole.find_first_not_of('0') == std::string::npos
                       ? whole.size()
                       : whole.find_first_not_of('0'));
    // Twelve digits are beyond any target type even before rounding.
    if (whole.size() > 12) return Outcome::Error(ErrorNumber::Overflow);
    int64_t magnitude = whole.empty() ? 0 : std::stoll(whole);

    // Comparing the fraction's digits with "5" as texts compares the
    // fraction with one half, once its trailing zeros are gone.
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    const int versusHalf = fraction.compare("5");
    if (versusHalf > 0 || (versusHalf == 0 && magnitude % 2 != 0)) ++magnitude;

    const int64_t value = sign == "-" ? -magnitude : magnitude;
    if (value < min || value > max) return Outcome::Error(ErrorNumber::Overflow);
    return Outcome::Value(value);
}

// Rounding of a floating-point value to a 16-bit integer, a tie to the even
// one, by floor and the distance from it.
inline Outcome ReferenceRoundToInt16(double value) {
    if (!std::isfinite(value) || value < -40000.0 || value > 40000.0) {
        return Outcome::Error(ErrorNumber::Overflow);
    }
    const double below = std::floor(value);
    const double distance = value - below;  // exact for doubles of this size
    double rounded = below;
    if (distance > 0.5 || (distance == 0.5 && std::fmod(below, 2.0) != 0.0)) rounded += 1.0;
    if (rounded < -32768.0 || rounded > 32767.0) return Outcome::Error(ErrorNumber::Overflow);
    return Outcome::Value(static_cast<int64_t>(rounded));
}

// The host window number: the run of decimal digits at the very end of the
// text once spaces at both ends are gone, read as a 32-bit number. The scan
// counts positions from 1 in 16 bits, so the position where the digits start
// must stay within 32767.
inline Outcome ReferenceHostWindow(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        text = {};
    } else {
        text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    }
    if (text.size() > 32767) return Outcome::Error(ErrorNumber::Overflow);
    size_t digitsStart = text.size();
    while (digitsStart > 0 && text[digitsStart - 1] >= '0' && text[digitsStart - 1] <= '9') {
        --digitsStart;
    }
    if (digitsStart + 1 > 32767) return Outcome::Error(ErrorNumber::Overflow);
    std::string_view digits = text.substr(digitsStart);
    if (digits.empty()) return Outcome::Error(ErrorNumber::TypeMismatch);
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    if (digits.size() > 10) return Outcome::Error(ErrorNumber::Overflow);
    const int64_t value = std::stoll(std::string(digits));
    if (value > 2147483647) return Outcome::Error(ErrorNumber::Overflow);
    return Outcome::Value(value);
}

}  // namespace velk::fuzz
