// Stored settings of every shape against the real program: each key as text
// that is no number or a number out of range, as 1 MB of text, as a value
// of another registry type, missing, or the whole settings key missing.
// Whatever is stored, the saver runs with no message box and ends on input,
// the preview runs in its pane, and the dialog opens with a usable value;
// OK then leaves exactly the three keys as decimal text and nothing else.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/wine/cover_support.h"
#include "tests/wine/robust_support.h"

namespace velk::wine::robust {
namespace {

// A value as stored, and what a 16-bit key (ImageDuration, RandomOrder) and
// the 32-bit BgColor load from it. What does not convert loads as a missing
// key does: 1.
struct Shape {
    const char* name;
    DWORD type;  // REG_NONE: the value is not stored
    std::string bytes;
    int64_t as16;
    int64_t as32;
};

std::string Dword(uint32_t value) {
    return std::string(reinterpret_cast<const char*>(&value), 4);
}

const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes = {
        {"Garbage", REG_SZ, SzBytes("zq#!x"), 1, 1},
        {"Empty", REG_SZ, SzBytes(""), 1, 1},
        {"Blanks", REG_SZ, SzBytes("   "), 1, 1},
        {"Exponent", REG_SZ, SzBytes("1e3"), 1, 1},
        {"HexPrefix", REG_SZ, SzBytes("&H10"), 1, 1},
        {"Fraction", REG_SZ, SzBytes("2.5"), 2, 2},
        {"MinusZero", REG_SZ, SzBytes("-0"), 0, 0},
        {"Beyond16Bits", REG_SZ, SzBytes("32768"), 1, 32768},
        {"Beyond32Bits", REG_SZ, SzBytes("2147483648"), 1, 1},
        {"NonAscii", REG_SZ, SzBytes("\xE9t\xE9 \xB2"), 1, 1},
        // A megabyte of leading zeros still reads as the number after them.
        {"OneMegabyte", REG_SZ, SzBytes(std::string(1 << 20, '0') + "7"), 7, 7},
        {"NoTerminator", REG_SZ, "5", 5, 5},
        // Only text types hold a setting; a value of another type counts as
        // not stored.
        {"Dword", REG_DWORD, Dword(5), 1, 1},
        {"Binary", REG_BINARY, SzBytes("5"), 1, 1},
        {"ExpandSz", REG_EXPAND_SZ, SzBytes("9"), 9, 9},
        {"Missing", REG_NONE, "", 1, 1},
    };
    return shapes;
}

const char* const kKeys[] = {"ImageDuration", "BgColor", "RandomOrder"};

// The sound values the other two keys hold while one key takes a shape:
// none is what a key that is not stored loads as (1). The colour is one
// that no photograph has along a whole edge, so that a photograph's box is
// found on it.
const int64_t kSoundValues[] = {2, RGB(0, 96, 112), 0};

struct Case {
    std::string name;
    int shapedKey;  // index into kKeys, or -1
    const Shape* shape;
    bool settingsKeyExists;
    int64_t expected[3];  // what each key loads as
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (int key = 0; key < 3; ++key) {
        for (const Shape& shape : Shapes()) {
            Case c{std::string(kKeys[key]) + "_" + shape.name,
                   key,
                   &shape,
                   true,
                   {kSoundValues[0], kSoundValues[1], kSoundValues[2]}};
            c.expected[key] = key == 1 ? shape.as32 : shape.as16;
            cases.push_back(c);
        }
    }
    cases.push_back({"NoSettingsKey", -1, nullptr, false, {1, 1, 1}});
    return cases;
}

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class StoredSettingShapes : public VelkTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        VelkTest::SetUp();
        const Case& c = GetParam();
        if (!c.settingsKeyExists) {
            // The application's key without its settings key.
            HKEY key = nullptr;
            ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, kAppSubkey, 0, nullptr, 0, KEY_WRITE,
                                        nullptr, &key, nullptr),
                      ERROR_SUCCESS);
            ::RegCloseKey(key);
            return;
        }
        for (int key = 0; key < 3; ++key) {
            if (key != c.shapedKey) {
                WriteSetting(kKeys[key], REG_SZ, SzBytes(std::to_string(kSoundValues[key])));
            } else if (c.shape->type != REG_NONE) {
                WriteSetting(kKeys[key], c.shape->type, c.shape->bytes);
            }
        }
    }

    COLORREF ExpectedColor() const {
        return static_cast<COLORREF>(GetParam().expected[1]) & 0x00FFFFFF;
    }
};

// Observed from outside: the interval between two slideshow ticks, within
// the time a steady screenshot takes (two captures about 0.1 s apart, each
// side of the interval) and a repaint under load; a second's difference,
// the step of the stored setting, stays far outside.
constexpr LONGLONG kIntervalToleranceMs = 400;
// Ticks that tell the orders apart: the fixed order shows 1 to 6, which the
// random order shows about once in 100,000 runs (it never repeats a
// photograph, so each later one is one of eight, and it draws one
// photograph in three as the first); four ticks would leave a chance of
// about one in 1,500 per row, too high for a suite that runs many rows.
constexpr int kOrderTicks = 6;
const int kFixedOrder[kOrderTicks] = {1, 2, 3, 4, 5, 6};

std::vector<int> Photographs(const std::vector<Shown>& shown) {
    std::vector<int> numbers;
    for (const Shown& picture : shown) numbers.push_back(picture.photograph);
    return numbers;
}

// The saver opens its cover in the loaded colour, ticks at the loaded
// duration, shows the photographs in the loaded order, shows no message
// box, writes nothing, and ends when the user moves the mouse.
TEST_P(StoredSettingShapes, SaverRunsWithTheLoadedValuesAndEndsOnInput) {
    const Case& c = GetParam();
    const auto before = ReadSettings();
    ASSERT_TRUE(PlacePointer(kRestPoint));
    Process& saver = Start("/s");
    ASSERT_NE(WaitForVisibleWindow(saver.Id()), nullptr) << "the saver showed no window";
    const SIZE screen = ScreenSize();
    EXPECT_TRUE(WaitUntil(
        [&] { return ScreenPixel(screen.cx - 1, screen.cy - 1) == ExpectedColor(); },
        EmulationAllowanceMs(5000)))
        << "the background shows " << ScreenPixel(screen.cx - 1, screen.cy - 1) << ", not "
        << ExpectedColor();
    EXPECT_EQ(MessageBoxOf(saver.Id()), nullptr) << "the saver reported an error";

    // Photographs lie below the logo's band.
    const RECT pictures{0, 40, screen.cx, screen.cy};
    const int64_t duration = c.expected[0] == 0 ? 1 : c.expected[0];
    const DWORD eachMs = static_cast<DWORD>(duration * 1000) + EmulationAllowanceMs(5000);
    if (c.shapedKey == 0) {
        // From the second tick to the third: the first is seen late when
        // it comes while the test is still busy with the start.
        const std::vector<Shown> shown = NextPictures(ExpectedColor(), pictures, 3, eachMs);
        ASSERT_EQ(shown.size(), 3u) << "the slideshow did not tick three times";
        const auto interval = static_cast<LONGLONG>(shown[2].seenAt - shown[1].seenAt);
        EXPECT_NEAR(interval, duration * 1000, kIntervalToleranceMs)
            << "the slideshow's interval is not the loaded " << c.expected[0] << " s";
    }
    if (c.shapedKey == 2) {
        const std::vector<Shown> shown =
            NextPictures(ExpectedColor(), pictures, kOrderTicks, eachMs);
        ASSERT_EQ(shown.size(), static_cast<size_t>(kOrderTicks)) << "too few ticks";
        const bool fixed = Photographs(shown) == std::vector<int>(std::begin(kFixedOrder),
                                                                  std::end(kFixedOrder));
        EXPECT_EQ(fixed, c.expected[2] != 1)
            << "RandomOrder loads as " << c.expected[2] << ", but the photographs came as "
            << ::testing::PrintToString(Photographs(shown));
    }
    EXPECT_TRUE(DismissSaver(saver, ExpectedColor()));
    EXPECT_EQ(ReadSettings(), before) << "the saver changed the store";
}

// The preview embeds itself in the host's pane without a message box and
// goes when the host takes the pane away.
TEST_P(StoredSettingShapes, PreviewRunsInThePane) {
    PreviewHost host = PreviewHost::Start();
    Process& preview = Start("/p " + host.PaneNumber());
    EXPECT_NE(WaitForCoverIn(host.Pane(), preview.Id()), nullptr) << "no preview in the pane";
    EXPECT_EQ(MessageBoxOf(preview.Id()), nullptr) << "the preview reported an error";
    host.Close();
    EXPECT_TRUE(preview.WaitForExit(EmulationAllowanceMs(5000)).has_value())
        << "the preview outlived its pane";
}

// The dialog shows the loaded values; OK stores exactly the three keys, as
// decimal text, and nothing else.
TEST_P(StoredSettingShapes, DialogShowsUsableValuesAndOkRewritesThem) {
    const Case& c = GetParam();
    Process& dialog = Start("/c");
    const HWND window = WaitForVisibleWindow(dialog.Id());
    ASSERT_NE(window, nullptr) << "the dialog did not open";
    EXPECT_EQ(MessageBoxOf(dialog.Id()), nullptr) << "the dialog reported an error";

    ConfigDialog controls;
    ASSERT_TRUE(FindConfigControls(window, controls));

    EXPECT_EQ(ControlText(controls.time), std::to_string(c.expected[0]));
    // The dialog shows the same order for 0 alone, the slideshow keeps it
    // for anything but 1.
    const bool fixedOrder = c.expected[2] == 0;
    EXPECT_EQ(::SendMessageA(controls.sameOrder, BM_GETCHECK, 0, 0) == BST_CHECKED, fixedOrder);
    EXPECT_EQ(::SendMessageA(controls.random, BM_GETCHECK, 0, 0) == BST_CHECKED, !fixedOrder);
    const RECT box = ScreenRect(controls.swatch);
    const int x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
    EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(x, y) == ExpectedColor(); },
                          EmulationAllowanceMs(3000)))
        << "the colour swatch shows " << ScreenPixel(x, y) << ", not " << ExpectedColor();

    const HWND ok = controls.ok;
    ::PostMessageA(ok, BM_CLICK, 0, 0);
    ASSERT_EQ(dialog.WaitForExit(EmulationAllowanceMs(10000)), std::optional<DWORD>(0))
        << "OK did not end the dialog";

    const auto stored = ReadSettings();
    ASSERT_TRUE(stored.has_value()) << "OK left no settings key";
    std::vector<std::string> seen;
    for (const StoredValue& value : *stored) {
        seen.push_back(value.name + "=" + std::to_string(value.type) + ":" +
                       value.bytes.substr(0, 40));
    }
    // Sorted by name, as ReadSettings returns them.
    const std::vector<std::string> expected = {
        "BgColor=1:" + SzBytes(std::to_string(c.expected[1])),
        "ImageDuration=1:" + SzBytes(std::to_string(c.expected[0])),
        "RandomOrder=1:" + SzBytes(std::to_string(c.expected[2])),
    };
    EXPECT_EQ(seen, expected) << "(name=type:text, REG_SZ is 1)";
    EXPECT_EQ(AppKeyLayout(), std::vector<std::string>{"subkey \\Settings"});
}

INSTANTIATE_TEST_SUITE_P(Robust, StoredSettingShapes, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace velk::wine::robust
