// The executable as Windows itself reads it: the name the screen-saver
// settings list shows (string 1) and the version record.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/wine/support/process.h"

namespace velk::wine {
namespace {

std::vector<char> VersionRecord() {
    const std::string path = VelkPath();
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(path.c_str(), &ignored);
    std::vector<char> record(size);
    if (size == 0 || !::GetFileVersionInfoA(path.c_str(), 0, size, record.data())) record.clear();
    return record;
}

std::string VersionString(std::vector<char>& record, const std::string& name) {
    void* value = nullptr;
    UINT length = 0;
    const std::string query = "\\StringFileInfo\\040904B0\\" + name;
    if (!::VerQueryValueA(record.data(), query.c_str(), &value, &length) || length == 0) return {};
    return static_cast<const char*>(value);
}

TEST(ExecutableResources, StringOneIsTheNameInTheSaverList) {
    HMODULE module = ::LoadLibraryExA(VelkPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << "cannot load " << VelkPath();
    char text[64] = {};
    const int length = ::LoadStringA(module, 1, text, sizeof text);
    ::FreeLibrary(module);
    EXPECT_EQ(std::string(text, length > 0 ? length : 0), "Velk");
}

TEST(ExecutableResources, VersionRecordTextEntries) {
    std::vector<char> record = VersionRecord();
    ASSERT_FALSE(record.empty()) << "no version record in " << VelkPath();
    const struct {
        const char* name;
        const char* expected;
    } entries[] = {
        {"FileVersion", "1.00.0021"},
        {"ProductVersion", "1.00.0021"},
        {"OriginalFilename", "Velk.scr"},
        {"InternalName", "Velk"},
        {"ProductName", "TarnScreenSaver"},
    };
    for (const auto& entry : entries) {
        EXPECT_EQ(VersionString(record, entry.name), entry.expected) << entry.name;
    }
}

TEST(ExecutableResources, VersionRecordFixedPart) {
    std::vector<char> record = VersionRecord();
    ASSERT_FALSE(record.empty());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueA(record.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));  // 1.0
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(21, 0));  // .0.21
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 1));
    EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(21, 0));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u);

    struct Translation {
        WORD language, codePage;
    }* translation = nullptr;
    ASSERT_TRUE(::VerQueryValueA(record.data(), "\\VarFileInfo\\Translation",
                                 reinterpret_cast<void**>(&translation), &length));
    ASSERT_GE(length, sizeof(Translation));
    EXPECT_EQ(translation->language, 0x0409);
    EXPECT_EQ(translation->codePage, 1200);
}

}  // namespace
}  // namespace velk::wine
