#include "platform/linux/key_codes.h"

namespace velk::linux_common {
namespace {

// The key symbols the program names besides letters and digits, by their
// XKB numbers (keysymdef's names in the comments), with their key codes.
struct NamedKey {
    uint32_t symbol;
    int16_t code;
};
constexpr NamedKey kNamedKeys[] = {
    {0xff08, 8},   // BackSpace
    {0xff09, 9},   // Tab
    {0xff0d, 13},  // Return
    {0xffe1, 16},  // Shift_L
    {0xffe2, 16},  // Shift_R
    {0xffe3, 17},  // Control_L
    {0xffe4, 17},  // Control_R
    {0xffe9, 18},  // Alt_L
    {0xffea, 18},  // Alt_R
    {0xff1b, 27},  // Escape
    {0x0020, 32},  // space
};

// Letters and digits are their Latin-1 characters among the key symbols.
constexpr uint32_t kSmallA = 'a', kSmallZ = 'z', kCapitalA = 'A', kCapitalZ = 'Z';
constexpr uint32_t kDigit0 = '0', kDigit9 = '9';

}  // namespace

int16_t KeyCodeOf(uint32_t keySymbol) {
    if (keySymbol >= kSmallA && keySymbol <= kSmallZ) {
        return static_cast<int16_t>('A' + (keySymbol - kSmallA));
    }
    if (keySymbol >= kCapitalA && keySymbol <= kCapitalZ) return static_cast<int16_t>(keySymbol);
    if (keySymbol >= kDigit0 && keySymbol <= kDigit9) return static_cast<int16_t>(keySymbol);
    for (const NamedKey& key : kNamedKeys) {
        if (key.symbol == keySymbol) return key.code;
    }
    return 0;
}

}  // namespace velk::linux_common
