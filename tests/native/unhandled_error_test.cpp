// Whatever escapes the program's code, from Main or from an event handler,
// is reported under the application's name and ends the program with the
// error's number: runtime errors, and exceptions of any other kind.
#include <gtest/gtest.h>

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "cover/frm_cover.h"
#include "program_fixture.h"

namespace velk {
namespace {

struct FailureCase {
    const char* name;
    std::exception_ptr error;
    int number;
    const char* description;
};

const FailureCase kFailures[] = {
    {"runtime error", std::make_exception_ptr(RuntimeError(ErrorNumber::Overflow)), 6,
     "Overflow"},
    {"memory exhausted", std::make_exception_ptr(std::bad_alloc()), 7, "Out of memory"},
    {"standard exception", std::make_exception_ptr(std::runtime_error("store unreachable")), 51,
     "Internal error: store unreachable"},
    {"foreign exception", std::make_exception_ptr(42), 51, "Internal error"},
};

class UnhandledErrorTest : public ProgramTest {
protected:
    void ExpectReported(const FailureCase& c) {
        ASSERT_EQ(fake.messageBoxes.size(), 1u);
        EXPECT_EQ(fake.messageBoxes[0].title, "TarnScreenSaver");
        EXPECT_EQ(fake.messageBoxes[0].text, "Run-time error '" + std::to_string(c.number) +
                                                 "':\r\n\r\n" + c.description);
        EXPECT_EQ(fake.messageBoxes[0].kind, forms::MessageKind::Error);
    }
};

// The dialog loads the settings while Main shows it.
TEST_F(UnhandledErrorTest, FromMain) {
    for (const FailureCase& c : kFailures) {
        SCOPED_TRACE(c.name);
        Fresh();
        fake.settingFailure = c.error;
        Run("/c");
        EXPECT_EQ(exitCode, c.number);
        ExpectReported(c);
    }
}

// A resize of the running saver reloads the settings in its handler.
TEST_F(UnhandledErrorTest, FromAnEventHandler) {
    for (const FailureCase& c : kFailures) {
        SCOPED_TRACE(c.name);
        Fresh();
        Run("/s");
        ASSERT_FALSE(exitCode.has_value());
        fake.settingFailure = c.error;
        EXPECT_EQ(ExitOf([&] { frmCover().RaiseResize(); }), c.number);
        ExpectReported(c);
    }
}

}  // namespace
}  // namespace velk
