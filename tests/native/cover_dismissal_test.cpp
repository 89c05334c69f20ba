// The saver ends on user input and gives the cursor back; the preview and
// the other modes ignore input.
#include <gtest/gtest.h>

#include <functional>

#include "cover_fixture.h"

namespace velk {
namespace {

struct InputEvent {
    std::string name;
    std::function<void(FrmCover&)> raise;
};

// Every event that ends the saver, over a range of keys, shift states and
// buttons, modifier keys included.
std::vector<InputEvent> DismissalEvents() {
    std::vector<InputEvent> events = {
        {"Click", [](FrmCover& f) { f.RaiseClick(); }},
        {"DblClick", [](FrmCover& f) { f.RaiseDblClick(); }},
    };
    for (int16_t key : {16, 17, 18, 91, 20, 144, 27, 13, 32, 65, 112, 0, 255}) {
        for (int16_t shift : {0, 1, 2, 4, 7}) {
            events.push_back({"KeyDown " + std::to_string(key) + "/" + std::to_string(shift),
                              [=](FrmCover& f) { f.RaiseKeyDown(key, shift); }});
        }
    }
    for (int16_t character : {0, 8, 13, 27, 32, 65, 97, 255}) {
        events.push_back({"KeyPress " + std::to_string(character),
                          [=](FrmCover& f) { f.RaiseKeyPress(character); }});
    }
    for (int16_t button : {1, 2, 4}) {
        for (int16_t shift : {0, 1, 2, 4}) {
            events.push_back(
                {"MouseDown " + std::to_string(button) + "/" + std::to_string(shift),
                 [=](FrmCover& f) { f.RaiseMouseDown(button, shift, 100.0f, 100.0f); }});
        }
    }
    return events;
}

class DismissalTest : public CoverTest {};

TEST_F(DismissalTest, EveryInputEndsTheSaverAndGivesTheCursorBack) {
    for (const InputEvent& event : DismissalEvents()) {
        SCOPED_TRACE(event.name);
        Fresh();
        StartSaver();
        EXPECT_EQ(fake.cursorCount, -1);
        event.raise(cover());
        ExpectSaverEnded();
        // The window is gone: a further event unloads nothing again.
        event.raise(cover());
        EXPECT_EQ(fake.cursorCount, 0);
        EXPECT_EQ(fake.CallsStartingWith("Destroy").size(), 1u);
    }
}

TEST_F(DismissalTest, InputDoesNothingInPreviewMode) {
    StartPreview();
    for (const InputEvent& event : DismissalEvents()) {
        SCOPED_TRACE(event.name);
        event.raise(cover());
    }
    cover().RaiseMouseMove(0, 0, 10.0f, 10.0f);
    cover().RaiseMouseMove(0, 0, 300.0f, 300.0f);
    ExpectStillRunning();
    EXPECT_EQ(cover().LastX, 0);
    EXPECT_EQ(cover().LastY, 0);
    EXPECT_EQ(fake.CallsStartingWith("Pointer"), std::vector<std::string>{});
}

// In configure mode no cover window is opened; should one be loaded, its
// input handlers still act only in saver mode.
TEST_F(DismissalTest, InputDoesNothingInConfigureMode) {
    Run("/c");
    ASSERT_EQ(RunMode(), Configure);
    cover().Show();
    for (const InputEvent& event : DismissalEvents()) {
        SCOPED_TRACE(event.name);
        event.raise(cover());
    }
    cover().RaiseMouseMove(0, 0, 10.0f, 10.0f);
    cover().RaiseMouseMove(0, 0, 300.0f, 300.0f);
    EXPECT_TRUE(cover().IsLoaded());
    EXPECT_EQ(cover().LastX, 0);
    cover().Unload();
    EXPECT_EQ(fake.CallsStartingWith("Pointer"), std::vector<std::string>{});
}

struct Move {
    float x, y;
};

struct MouseCase {
    const char* name;
    std::vector<Move> moves;  // the saver goes on through all but the last
    bool ends;                // the last move ends it
    int16_t lastX, lastY;     // recorded after the last move, when it goes on
};

TEST_F(DismissalTest, MouseMovesOfFivePixelsEndTheSaver) {
    const MouseCase cases[] = {
        {"first move only records", {{700, 400}}, false, 700, 400},
        {"5 across", {{100, 100}, {105, 100}}, true, 0, 0},
        {"4.9 across records the rounded position", {{100, 100}, {104.9f, 100}}, false, 105, 100},
        {"5 up", {{100, 100}, {100, 95}}, true, 0, 0},
        {"5 back", {{100, 100}, {95, 100}}, true, 0, 0},
        {"5 down", {{100, 100}, {100, 105}}, true, 0, 0},
        {"4 both ways", {{100, 100}, {104, 96}}, false, 104, 96},
        {"far after small steps", {{100, 100}, {103, 100}, {203, 300}}, true, 0, 0},
        {"(0, 7) counts as recorded", {{0, 7}, {0, 12}}, true, 0, 0},
        {"(7, 0) counts as recorded", {{7, 0}, {2, 0}}, true, 0, 0},
        {"(0, 0) counts as nothing recorded", {{0, 0}, {300, 300}}, false, 300, 300},
        {"(0.4, -0.4) rounds to nothing recorded", {{0.4f, -0.4f}, {300, 300}}, false, 300, 300},
        {"halves to even", {{2.5f, 3.5f}}, false, 2, 4},
        {"negative halves to even", {{-2.5f, -3.5f}}, false, -2, -4},
        {"5 from a recorded 2.5, which is 2", {{2.5f, 10}, {7.0f, 10}}, true, 0, 0},
        {"4.9 from a recorded 3.5, which is 4", {{3.5f, 10}, {8.9f, 10}}, false, 9, 10},
    };
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        StartSaver();
        for (size_t i = 0; i + 1 < c.moves.size(); ++i) {
            cover().RaiseMouseMove(0, 0, c.moves[i].x, c.moves[i].y);
            ASSERT_TRUE(cover().IsLoaded()) << "move " << i;
        }
        const int16_t recordedX = cover().LastX;
        const int16_t recordedY = cover().LastY;
        cover().RaiseMouseMove(0, 0, c.moves.back().x, c.moves.back().y);
        if (c.ends) {
            ExpectSaverEnded();
            // The ending move is not recorded.
            EXPECT_EQ(cover().LastX, recordedX);
            EXPECT_EQ(cover().LastY, recordedY);
        } else {
            ExpectStillRunning();
            EXPECT_EQ(cover().LastX, c.lastX);
            EXPECT_EQ(cover().LastY, c.lastY);
        }
    }
}

TEST_F(DismissalTest, APointerCreepingInSmallStepsNeverEndsTheSaver) {
    StartSaver();
    float x = 10, y = 20;
    for (int step = 0; step < 2000; ++step) {
        x += 4.4f;
        y += step % 2 ? 4.4f : -4.4f;
        cover().RaiseMouseMove(1, 0, x, y);
    }
    ExpectStillRunning();
    EXPECT_GT(cover().LastX, 8000);
}

// A position beyond 16 bits is an error of the handler: reported, and the
// program ends with its number.
TEST_F(DismissalTest, APositionBeyondSixteenBitsIsAnOverflow) {
    StartSaver();
    EXPECT_EQ(ExitOf([&] { cover().RaiseMouseMove(0, 0, 40000.0f, 10.0f); }), 6);
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_EQ(fake.messageBoxes[0].title, "TarnScreenSaver");
    EXPECT_NE(fake.messageBoxes[0].text.find("Overflow"), std::string::npos);
}

TEST_F(DismissalTest, AfterTheUnloadNoTimerTicks) {
    StartSaver();
    TickRandom(3);
    cover().RaiseClick();
    ExpectSaverEnded();
    EXPECT_TRUE(testing::PeerOf(cover()).runningTimers.empty());
    const int reseeds = fake.randomizeCount;
    fake.draws = {DrawFor(5), 0.0f, 0.0f};
    cover().RaiseTimer(cover().tmrMoveBalls);
    cover().RaiseTimer(cover().Timer1);
    EXPECT_EQ(fake.draws.size(), 3u);
    EXPECT_EQ(fake.randomizeCount, reseeds);
    EXPECT_TRUE(cover().imgLogo.Visible());
    EXPECT_EQ(VisiblePhotographs(), std::vector<int>{3});
}

// A saver window destroyed by someone else ends the program too, with the
// cursor given back.
TEST_F(DismissalTest, ASaverWindowDestroyedFromOutsideEndsTheProgram) {
    StartSaver();
    fake.DestroyFromOutside(cover());
    EXPECT_FALSE(cover().IsLoaded());
    EXPECT_TRUE(fake.quitRequested);
    EXPECT_EQ(fake.cursorCount, 0);
}

}  // namespace
}  // namespace velk
