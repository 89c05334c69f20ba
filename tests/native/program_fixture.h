// The fixture of the native program tests: a fresh test backend and fresh
// program state for every test, and the program run the way the forms layer
// runs it, with Main first.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/runtime.h"
#include "platform/testing/fake_services.h"
#include "settings/saver_settings.h"
#include "startup/sub_main.h"

namespace velk {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgramState(); }
    // The forms from this test hold peers that refer to this test's fake.
    void TearDown() override { ResetProgramState(); }

    // Runs the program with the command line. exitCode is set when the
    // program ended at once (ExitNow), ended stays false when Main returned.
    void Run(std::string commandLine) {
        fake.commandLine = std::move(commandLine);
        try {
            forms::RunProgram(fake, Main, "TarnScreenSaver");
        } catch (const testing::ProgramExit& exit) {
            exitCode = exit.code;
        }
    }

    // Gives the forms layer this test's fake without running Main, for
    // tests of the procedures that Main's windows call.
    void UseFake() {
        forms::RunProgram(fake, [] {}, "TarnScreenSaver");
    }

    // Stores a setting as another copy of the program would have saved it.
    void Store(const char* key, std::string text) {
        fake.store[StoreKey(key)] = std::move(text);
    }
    std::optional<std::string> Stored(const char* key) const {
        const auto found = fake.store.find(StoreKey(key));
        if (found == fake.store.end()) return std::nullopt;
        return found->second;
    }

    // Runs a step that should end the program at once; its exit code, or
    // nullopt when it returned.
    template <class Step>
    std::optional<int> ExitOf(Step&& step) {
        try {
            step();
        } catch (const testing::ProgramExit& exit) {
            return exit.code;
        }
        return std::nullopt;
    }

    // Where every copy of the program keeps a setting.
    static std::string StoreKey(const char* key) {
        return testing::FakeServices::StoreKey("TarnScreenSaver", "Settings", key);
    }

    testing::FakeServices fake;
    std::optional<int> exitCode;  // set when the program ended at once
};

}  // namespace velk
