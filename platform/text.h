// Text services of the forms layer: the conversions between text and whole
// numbers that the settings store and the dialog rely on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/color.h"

namespace velk {

// Reads a decimal number and rounds it to the nearest whole number, a tie
// to the even one. Accepted forms, and nothing else:
//   [blanks] [+|-] digits [. [digits]] [blanks]      e.g. "12", " -3 ", "2.5"
//   [blanks] [+|-] . digits [blanks]                 e.g. ".5"
// Blanks are spaces and tabs. No exponent, hex prefix, grouping or locale
// separators. Text of another form raises TypeMismatch; a rounded value
// outside the target type raises Overflow.
int16_t ToInt16(std::string_view text);
int32_t ToInt32(std::string_view text);

// Rounds to the nearest whole number, a tie to the even one; a result
// outside -32768 to 32767 raises Overflow.
int16_t RoundToInt16(double value);

// General number formatting of a whole number: digits with a leading minus
// sign when negative, nothing else.
std::string FormatNumber(int64_t value);

// Removes space characters (only ' ') at both ends.
std::string TrimSpaces(std::string_view text);
// Removes blanks (spaces and tabs) at both ends.
std::string_view TrimBlanks(std::string_view text);

// "#RRGGBB", either case, as the colour value 0x00BBGGRR; nothing for any
// other text, blanks included.
std::optional<Color> ParseHexColor(std::string_view text);

// Upper-cases the ASCII letters; other bytes are kept as they are.
std::string UpperCase(std::string_view text);

}  // namespace velk
