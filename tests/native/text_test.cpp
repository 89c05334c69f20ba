// The text conversions that the settings store, the dialog and the preview's
// host number rely on.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/errors.h"
#include "platform/text.h"

namespace velk {
namespace {

// The outcome of a conversion: a value or an error number.
using Outcome = std::variant<int64_t, ErrorNumber>;

// Runs a conversion and turns its result or its RuntimeError into one comparable value. Results of
// both widths are widened to 64 bits, so a single table type serves them all. An exception of
// another type is not caught here and fails the test.
template <class Convert, class Argument>
Outcome OutcomeOf(Convert convert, const Argument& argument) {
    try {
        return static_cast<int64_t>(convert(argument));
    } catch (const RuntimeError& error) {
        return error.Number();
    }
}

// Keeps numbers and errors apart in the text: the value 6 reads "6", while an overflow reads
// "error 6".
std::string Describe(const Outcome& outcome) {
    if (const auto* value = std::get_if<int64_t>(&outcome)) return std::to_string(*value);
    return "error " + std::to_string(static_cast<int>(std::get<ErrorNumber>(outcome)));
}

constexpr ErrorNumber kMismatch = ErrorNumber::TypeMismatch;
constexpr ErrorNumber kOverflow = ErrorNumber::Overflow;

struct ConversionCase {
    // A std::string rather than a plain pointer, because the last row holds a zero byte after its
    // digit. A C string would end before it and pass as "1".
    std::string text;
    Outcome as16;
    Outcome as32;
};

// Rounding comes before the range check. 32767.5 is a tie, goes to the even 32768 and overflows 16
// bits, whereas -32768.5 goes to -32768 and still fits. Text that is no plain decimal number is a
// mismatch for both widths, and a well-formed number that is too large is an overflow.
const ConversionCase kConversions[] = {
    // Plain decimal, signs and blanks around it.
    {"0", int64_t{0}, int64_t{0}},
    {"10", int64_t{10}, int64_t{10}},
    {"-7", int64_t{-7}, int64_t{-7}},
    {"+7", int64_t{7}, int64_t{7}},
    {"007", int64_t{7}, int64_t{7}},
    {"  42  ", int64_t{42}, int64_t{42}},
    {"\t-42\t", int64_t{-42}, int64_t{-42}},
    {"-0", int64_t{0}, int64_t{0}},
    // Fractions round to the nearest, a tie to the even neighbour.
    {"2.5", int64_t{2}, int64_t{2}},
    {"3.5", int64_t{4}, int64_t{4}},
    {"-2.5", int64_t{-2}, int64_t{-2}},
    {"-3.5", int64_t{-4}, int64_t{-4}},
    {"0.5", int64_t{0}, int64_t{0}},
    {"1.5", int64_t{2}, int64_t{2}},
    {"2.50001", int64_t{3}, int64_t{3}},
    {"2.49999", int64_t{2}, int64_t{2}},
    {"2.", int64_t{2}, int64_t{2}},
    {".5", int64_t{0}, int64_t{0}},
    {".6", int64_t{1}, int64_t{1}},
    // 16-bit and 32-bit bounds.
    {"32767", int64_t{32767}, int64_t{32767}},
    {"32768", kOverflow, int64_t{32768}},
    {"-32768", int64_t{-32768}, int64_t{-32768}},
    {"-32769", kOverflow, int64_t{-32769}},
    {"32767.5", kOverflow, int64_t{32768}},
    {"32767.4", int64_t{32767}, int64_t{32767}},
    {"-32768.5", int64_t{-32768}, int64_t{-32768}},
    {"40000", kOverflow, int64_t{40000}},
    {"2147483647", kOverflow, int64_t{2147483647}},
    {"2147483648", kOverflow, kOverflow},
    {"-2147483648", kOverflow, int64_t{-2147483648LL}},
    {"-2147483649", kOverflow, kOverflow},
    {"99999999999999999999999", kOverflow, kOverflow},
    // No number at all.
    {"", kMismatch, kMismatch},
    {" ", kMismatch, kMismatch},
    {"abc", kMismatch, kMismatch},
    {"1e3", kMismatch, kMismatch},
    {"&H10", kMismatch, kMismatch},
    {"0x10", kMismatch, kMismatch},
    {"1,000", kMismatch, kMismatch},
    {"--1", kMismatch, kMismatch},
    {"+-1", kMismatch, kMismatch},
    {"-", kMismatch, kMismatch},
    {".", kMismatch, kMismatch},
    {"1 2", kMismatch, kMismatch},
    {"- 1", kMismatch, kMismatch},
    {"12abc", kMismatch, kMismatch},
    {"1.2.3", kMismatch, kMismatch},
    {std::string("1\0", 2), kMismatch, kMismatch},
};

TEST(TextConversion, ToInt16AndToInt32) {
    for (const ConversionCase& c : kConversions) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        // The view is made from the std::string and so carries its length, which brings the zero
        // byte of the last row to the conversion.
        EXPECT_EQ(Describe(OutcomeOf(ToInt16, std::string_view(c.text))), Describe(c.as16));
        EXPECT_EQ(Describe(OutcomeOf(ToInt32, std::string_view(c.text))), Describe(c.as32));
    }
}

// Covers lengths where adding up digits in a fixed-size integer would wrap. 18446744073709551617
// is 2^64 + 1 and would come out as 1 in 64 bits, so the overflow has to be noticed while the
// digits are read, not from the final value.
TEST(TextConversion, AMegabyteOfDigitsOverflowsWithoutWrapping) {
    const std::string digits(1 << 20, '9');
    const auto as16 = [](const std::string& text) { return ToInt16(text); };
    const auto as32 = [](const std::string& text) { return ToInt32(text); };
    EXPECT_EQ(Describe(OutcomeOf(as16, digits)), "error 6");
    EXPECT_EQ(Describe(OutcomeOf(as32, digits)), "error 6");
    // Neither a sign in front nor a fraction behind changes the outcome: the whole part alone is
    // already out of range.
    EXPECT_EQ(Describe(OutcomeOf(as32, "-" + digits)), "error 6");
    EXPECT_EQ(Describe(OutcomeOf(as32, digits + ".5")), "error 6");
    // Digits whose value wraps to a small number in 64 bits still overflow.
    EXPECT_EQ(Describe(OutcomeOf(as32, std::string("18446744073709551617"))), "error 6");
    // A long run of leading zeros is no overflow.
    EXPECT_EQ(Describe(OutcomeOf(as32, std::string(1 << 20, '0') + "12")), "12");
}

TEST(TextConversion, RoundToInt16HalvesToEvenWithinSixteenBits) {
    struct Case {
        double value;
        Outcome expected;
    };
    const Case cases[] = {
        {2.5, int64_t{2}},         {3.5, int64_t{4}},          {-2.5, int64_t{-2}},
        {0.5, int64_t{0}},         {1.5, int64_t{2}},          {104.9, int64_t{105}},
        {2.4999, int64_t{2}},      {-0.4, int64_t{0}},         {32767.0, int64_t{32767}},
        {32767.4, int64_t{32767}}, {32767.5, kOverflow},       {-32768.0, int64_t{-32768}},
        {-32768.5, int64_t{-32768}}, {-32768.6, kOverflow},    {40000.0, kOverflow},
        {1e30, kOverflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Describe(OutcomeOf(RoundToInt16, c.value)), Describe(c.expected));
    }
}

// No digit grouping, no plus sign and no blank in front of a positive number. The lowest 32-bit
// value is included because its positive counterpart does not fit in 32 bits.
TEST(TextConversion, FormatNumberWritesPlainDecimal) {
    EXPECT_EQ(FormatNumber(0), "0");
    EXPECT_EQ(FormatNumber(10), "10");
    EXPECT_EQ(FormatNumber(-3), "-3");
    EXPECT_EQ(FormatNumber(16777215), "16777215");
    EXPECT_EQ(FormatNumber(-2147483648LL), "-2147483648");
    EXPECT_EQ(FormatNumber(-32768), "-32768");
}

TEST(TextConversion, FormattedNumbersReadBack) {
    // Zero, both signs and the ends of both integer widths. What FormatNumber writes, ToInt32 must
    // read back unchanged, which saving and loading a setting depends on.
    for (int32_t value : {0, 1, -1, 32767, -32768, 2147483647, -2147483647 - 1}) {
        EXPECT_EQ(ToInt32(FormatNumber(value)), value);
    }
}

TEST(TextServices, TrimSpacesTakesOnlySpaces) {
    EXPECT_EQ(TrimSpaces("  /s  "), "/s");
    // The tab stays and only the blank at the end goes. The number conversions are more lenient
    // and accept tabs around the digits.
    EXPECT_EQ(TrimSpaces("\t/c "), "\t/c");
    EXPECT_EQ(TrimSpaces("    "), "");
    // Only the ASCII letters change. The byte 0xE9 is outside ASCII and must come through as it
    // is.
    EXPECT_EQ(UpperCase("/p:12ab\xe9"), "/P:12AB\xe9");
}

// The first pair of digits lands in the lowest byte and the last pair in the highest, so #123456
// becomes 0x563412. The form is strict: seven characters with the hash in front, no blanks, no
// three-digit short form and no colour names. Either letter case will do.
TEST(TextServices, HexColorIsHashAndSixHexDigits) {
    const struct {
        std::string_view text;
        std::optional<Color> value;
    } cases[] = {
        {"#000000", 0}, {"#FFFFFF", 0xFFFFFF}, {"#ffffff", 0xFFFFFF},
        {"#123456", 0x563412}, {"#aBcDeF", 0xEFCDAB},
        {"123456", std::nullopt}, {"#12345", std::nullopt}, {"#1234567", std::nullopt},
        {"#12345G", std::nullopt}, {"#fff", std::nullopt}, {"red", std::nullopt},
        {"", std::nullopt}, {" #123456", std::nullopt}, {"0x123456", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Compares optionals, so black, whose value is 0, stays distinct from text that is no
        // colour.
        EXPECT_EQ(ParseHexColor(c.text), c.value);
    }
}

}  // namespace
}  // namespace velk
