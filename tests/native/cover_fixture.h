// The cover window started as the saver (or the preview), with helpers that
// tick its timers with scripted random draws.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "cover/frm_cover.h"
#include "program_fixture.h"

namespace velk {

class CoverTest : public ProgramTest {
protected:
    static constexpr forms::NativeHandle kHost = 0x3030;

    // Runs the saver with the stored settings (nullptr leaves a key unstored).
    void StartSaver(const char* duration = nullptr, const char* color = nullptr,
                    const char* order = nullptr) {
        if (duration) Store("ImageDuration", duration);
        if (color) Store("BgColor", color);
        if (order) Store("RandomOrder", order);
        Run("/s");
        ASSERT_FALSE(exitCode.has_value());
        ASSERT_TRUE(cover().IsLoaded());
    }

    void StartPreview() {
        fake.AddForeignWindowAt(kHost, "host pane", {0, 0, 152, 112});
        Run("/p " + std::to_string(kHost));
        ASSERT_FALSE(exitCode.has_value());
        ASSERT_TRUE(cover().IsLoaded());
    }

    FrmCover& cover() { return frmCover(); }

    // A draw that makes the random order's choice floor(r * 9 + 1) give k.
    static float DrawFor(int k) { return (static_cast<float>(k) - 0.5f) / 9.0f; }

    // One slideshow tick with these draws, all of which it must use.
    void Tick(std::initializer_list<float> draws) {
        fake.draws.assign(draws.begin(), draws.end());
        cover().RaiseTimer(cover().tmrMoveBalls);
        EXPECT_TRUE(fake.draws.empty()) << "the tick left draws unused";
    }
    // A random-order tick that draws k, placed at 50, 50.
    void TickRandom(int k) { Tick({DrawFor(k), 0.0f, 0.0f}); }
    // A fixed-order tick, placed at 50, 50.
    void TickFixed() { Tick({0.0f, 0.0f}); }

    // The indices of the visible photographs.
    std::vector<int> VisiblePhotographs() {
        std::vector<int> visible;
        for (int16_t i = 1; i <= 9; ++i) {
            if (cover().Image1(i).Visible()) visible.push_back(i);
        }
        return visible;
    }
    // The one photograph on show; fails the test unless exactly one is.
    int Shown() {
        const std::vector<int> visible = VisiblePhotographs();
        EXPECT_EQ(visible.size(), 1u);
        return visible.size() == 1 ? visible[0] : 0;
    }

    // The saver has ended: window unloaded, cursor given back, loop told.
    void ExpectSaverEnded() {
        EXPECT_FALSE(cover().IsLoaded());
        EXPECT_TRUE(fake.WindowOf(cover()).destroyed);
        EXPECT_EQ(fake.cursorCount, 0);
        EXPECT_EQ(fake.CallsStartingWith("Pointer"),
                  (std::vector<std::string>{"Pointer hidden", "Pointer shown"}));
        EXPECT_TRUE(fake.quitRequested);
    }
    void ExpectStillRunning() {
        EXPECT_TRUE(cover().IsLoaded());
        EXPECT_FALSE(fake.quitRequested);
        EXPECT_EQ(fake.CallsStartingWith("Destroy"), std::vector<std::string>{});
    }
};

}  // namespace velk
