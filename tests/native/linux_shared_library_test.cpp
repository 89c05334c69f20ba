// Libraries opened at run time: a function found is the library's own, and
// a missing library or function is named in the error, which the program
// prints as its one line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/linux/shared_library.h"

namespace velk::linux_common {
namespace {

TEST(SharedLibrary, FindsTheLibrarysOwnFunction) {
    std::string error;
    const auto libc = SharedLibrary::Open("libc.so.6", error);
    ASSERT_NE(libc, nullptr) << error;
    decltype(&std::strlen) length = nullptr;
    ASSERT_TRUE(libc->Find("strlen", length, error)) << error;
    EXPECT_EQ(length("velk"), 4u);
    EXPECT_EQ(error, "");
}

TEST(SharedLibrary, NamesWhatIsMissing) {
    std::string error;
    EXPECT_EQ(SharedLibrary::Open("libvelk-none.so.0", error), nullptr);
    EXPECT_TRUE(error.starts_with("cannot load libvelk-none.so.0: ")) << error;

    const auto libc = SharedLibrary::Open("libc.so.6", error);
    ASSERT_NE(libc, nullptr) << error;
    void (*function)() = reinterpret_cast<void (*)()>(1);
    EXPECT_FALSE(libc->Find("velk_no_such_function", function, error));
    EXPECT_EQ(function, nullptr);
    EXPECT_EQ(error, "cannot find velk_no_such_function in libc.so.6");
}

}  // namespace
}  // namespace velk::linux_common
