// The arguments that the Windows program takes from its process's whole
// command line: what follows the program's own name, which is quoted up to
// the next quote or runs to the first blank or tab. Expected values are
// written out by hand, as Windows hands such lines over.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/win32/command_line.h"

namespace velk {
namespace {

struct ProcessLineCase {
    const char* name;
    std::string_view processLine;
    std::string_view arguments;
};

const ProcessLineCase kProcessLines[] = {
    {"QuotedPathWithBlanks", R"("C:\Program Files\Velk\Velk.scr" /s)", " /s"},
    {"QuotedNameAlone", R"("C:\Windows\Velk.scr")", ""},
    {"QuotedNameSwitchRightAfter", R"("C:\Velk.scr"/p 1234)", "/p 1234"},
    {"PlainName", R"(C:\Windows\Velk.scr /c:1234)", " /c:1234"},
    {"PlainNameAlone", R"(C:\Windows\Velk.scr)", ""},
    // Unquoted, the name ends at the first blank, even inside a folder's name.
    {"UnquotedPathWithBlanks", R"(C:\Program Files\Velk.scr /s)", R"( Files\Velk.scr /s)"},
    // A tab ends the name as a blank does, and stays in front of the switch.
    {"TabAfterName", "Velk.scr\t/p 99", "\t/p 99"},
    // An unterminated quote makes the whole rest the name: no arguments.
    {"UnterminatedQuote", R"("C:\Velk\Velk.scr /s)", ""},
    // Quotes after the name belong to the arguments, untouched.
    {"QuotesInArguments", R"("Velk.scr" /p "123")", R"( /p "123")"},
    {"QuoteInsidePlainName", R"(Ve"lk.scr /s)", " /s"},
    {"EmptyQuotedName", R"("" /s)", " /s"},
    {"Empty", "", ""},
    {"LeadingBlank", " /s", " /s"},
};

void PrintTo(const ProcessLineCase& c, std::ostream* out) { *out << c.processLine; }

class ProcessLine : public ::testing::TestWithParam<ProcessLineCase> {};

TEST_P(ProcessLine, ArgumentsAreWhatFollowsTheProgramName) {
    EXPECT_EQ(win32::ArgumentsAfterProgramName(GetParam().processLine), GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(Lines, ProcessLine, ::testing::ValuesIn(kProcessLines),
                         [](const ::testing::TestParamInfo<ProcessLineCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace velk
