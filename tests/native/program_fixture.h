// The fixture of the native program tests: a fresh test backend for every
// test, and a fresh program for every run, run the way the entry point runs
// it, with Main first.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/testing/fake_services.h"
#include "startup/sub_main.h"

namespace velk {

class ProgramTest : public ::testing::Test {
protected:
    // Runs a new program with the command line. exitCode is set when the
    // program ended at once (EndNow), and stays unset when Main returned.
    void Run(std::string commandLine) {
        program.reset();
        fake.commandLine = std::move(commandLine);
        program.emplace(fake);
        try {
            program->Run();
        } catch (const testing::ProgramExit& exit) {
            exitCode = exit.code;
        }
    }

    // Forgets the program and the backend, for the next case of a table.
    void Fresh() {
        program.reset();
        fake = testing::FakeServices{};
        exitCode.reset();
    }

    // The windows and data of the program that Run started.
    FrmCover& frmCover() { return program.value().frmCover; }
    FrmConfig& frmConfig() { return program.value().frmConfig; }
    int16_t RunMode() const { return program.value().RunMode; }
    SaverSettingsRecord& SaverSettings() { return program.value().SaverSettings; }

    // Stores a setting as another copy of the program would have saved it.
    void Store(const char* key, std::string text) {
        fake.store[StoreKey(key)] = std::move(text);
    }
    // Sets a policy as the system's policy engine would have.
    void SetPolicy(forms::PolicyScope scope, const char* key, forms::PolicyValue value) {
        auto& policies = scope == forms::PolicyScope::Computer ? fake.computerPolicies
                                                               : fake.userPolicies;
        policies[StoreKey(key)] = std::move(value);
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

    // Declared before the program, which refers to it, so that it goes last.
    testing::FakeServices fake;
    std::optional<Program> program;
    std::optional<int> exitCode;  // set when the program ended at once
};

}  // namespace velk
