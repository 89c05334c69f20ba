// The key codes of the program's key events from XKB key symbols, as both
// Linux display systems report keys.
#include <gtest/gtest.h>

#include "platform/linux/key_codes.h"

namespace velk::linux_common {
namespace {

TEST(LinuxKeyCodes, LettersDigitsAndTheNamedKeys) {
    const struct {
        uint32_t symbol;
        const char* name;
        int16_t code;
    } cases[] = {
        {0x61, "a", 'A'},           {0x7a, "z", 'Z'},          {0x41, "A", 'A'},
        {0x5a, "Z", 'Z'},           {0x30, "0", '0'},          {0x39, "9", '9'},
        {0xff08, "BackSpace", 8},   {0xff09, "Tab", 9},        {0xff0d, "Return", 13},
        {0xffe1, "Shift_L", 16},    {0xffe2, "Shift_R", 16},   {0xffe3, "Control_L", 17},
        {0xffe4, "Control_R", 17},  {0xffe9, "Alt_L", 18},     {0xffea, "Alt_R", 18},
        {0xff1b, "Escape", 27},     {0x20, "space", 32},
        // Keys the program names none of, next to ones it does.
        {0x60, "grave", 0},         {0x7b, "braceleft", 0},    {0x40, "at", 0},
        {0x5b, "bracketleft", 0},   {0x2f, "slash", 0},        {0x3a, "colon", 0},
        {0xffbe, "F1", 0},          {0xff0a, "Linefeed", 0},   {0xfe03, "ISO_Level3_Shift", 0},
        {0xe9, "eacute", 0},        {0x1000041, "U+0041", 0},  {0, "NoSymbol", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyCodeOf(c.symbol), c.code);
    }
}

}  // namespace
}  // namespace velk::linux_common
