// Callbacks that change the engine while it is updating: the order of events must be defined.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/tween/TweenEngine.h"

namespace platform {
namespace {

class TweenCallbacks : public ::testing::Test {
protected:
    void Note(const std::string& who, float v) {
        std::ostringstream text;
        text << who << ' ' << v;
        events.push_back(text.str());
    }
    void Note(const std::string& what) { events.push_back(what); }
    // A tween that only notes its values.
    TweenId Plain(const std::string& name, float duration = 1.0f) {
        return engine.TweenFloat(&targets, 0.0f, 1.0f, duration,
                                 [this, name](float v) { Note(name, v); });
    }
    void Step() { engine.Update(0.25f, 0.25f); }

    TweenEngine engine;
    std::vector<std::string> events;
    int targets = 0;
};

TEST_F(TweenCallbacks, MutationsDuringUpdateFollowTheRecordedScenario) {
    TweenId c;
    TweenId e;
    TweenId f;
    // Long enough to live on the heap: a callable destroyed while it runs would show under ASan.
    const std::string doneNote = "A done, after mutating the engine from its own completion";

    engine
        .TweenFloat(&targets, 0.0f, 1.0f, 0.5f,
                    [this](float v) {
                        Note("A", v);
                        if (v == 0.0f) {
                            Plain("B");  // created during Update: waits a turn
                        }
                    })
        .OnComplete([this, &c, doneNote] {
            engine.Cancel(c);  // a later tween: no setter call in this update
            Plain("D");
            Note(doneNote);
        });
    TweenId g;
    c = engine
            .TweenFloat(&targets, 0.0f, 1.0f, 1.0f,
                        [this, &g](float v) {
                            Note("C", v);
                            if (v == 0.0f) {
                                engine.Finish(g);  // a later tween: not this update
                            }
                        })
            .OnStop([this] { Note("C stop"); });
    const std::string eNote = "E after cancelling itself from its setter";
    e = engine
            .TweenFloat(&targets, 0.0f, 1.0f, 1.0f,
                        [this, &e, eNote](float v) {
                            Note("E", v);
                            if (v == 0.25f) {
                                engine.Cancel(e);
                                Note(eNote);
                            }
                        })
            .OnComplete([this] { Note("E done"); })
            .OnStop([this] { Note("E stop"); });
    f = engine
            .TweenFloat(&targets, 0.0f, 1.0f, 1.0f,
                        [this, &f](float v) {
                            Note("F", v);
                            engine.Finish(f);  // takes effect at the next update
                        })
            .OnComplete([this] { Note("F done"); });
    g = engine.TweenFloat(&targets, 0.0f, 1.0f, 1.0f, [this](float v) { Note("G", v); })
            .OnComplete([this] { Note("G done"); });

    for (int i = 0; i < 4; ++i) {
        Note("update");
        Step();
    }
    // clang-format off
    const std::vector<std::string> expected = {
        "update", "A 0", "C 0", "E 0", "F 0", "G 0",
        "update", "A 0.5", "C 0.25", "E 0.25", "E stop", eNote, "F 1", "F done", "G 1", "G done",
                  "B 0",
        "update", "A 1", "C stop", doneNote, "B 0.25",
        "update", "B 0.5", "D 0",
    };
    // clang-format on
    EXPECT_EQ(events, expected);
    EXPECT_EQ(engine.ActiveCount(), 2u);  // B and D
}

TEST_F(TweenCallbacks, CancelByTargetFromACallbackSparesTweensItsCallbacksCreate) {
    int group = 0;
    engine
        .TweenFloat(&group, 0.0f, 1.0f, 1.0f,
                    [this, &group](float v) {
                        Note("X1", v);
                        engine.Cancel(&group);  // includes the tween whose setter is running
                    })
        .OnStop([this] { Note("X1 stop"); });
    engine.TweenFloat(&group, 0.0f, 1.0f, 1.0f, [this](float v) { Note("X2", v); })
        .OnStop([this, &group] {
            Note("X2 stop");
            engine.TweenFloat(&group, 5.0f, 6.0f, 1.0f, [this](float v) { Note("X3", v); });
        });
    Step();
    Step();
    const std::vector<std::string> expected = {"X1 0", "X1 stop", "X2 stop", "X3 5"};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(engine.IsTweening(&group));
}

TEST_F(TweenCallbacks, PauseAndResumeFromCallbacksTakeEffectAtOnce) {
    TweenId h;
    int turn = 0;
    engine.TweenFloat(&targets, 0.0f, 1.0f, 1.0f, [this, &h, &turn](float) {
        if (turn == 1)
            engine.Pause(h);
        if (turn == 2)
            engine.Resume(h);
        ++turn;
    });
    h = Plain("H");
    Step();
    Step();  // paused before its turn
    Step();  // resumed before its turn: advances from where it stood
    const std::vector<std::string> expected = {"H 0", "H 0.25"};
    EXPECT_EQ(events, expected);
}

TEST_F(TweenCallbacks, CapturesThatCallBackInWhenReleasedAreSafe) {
    // A guard that cancels another tween when the last callable holding it goes away.
    struct CancelOnDestroy {
        CancelOnDestroy(TweenEngine& e, TweenId i) : engine(e), id(i) {}
        ~CancelOnDestroy() { engine.Cancel(id); }
        CancelOnDestroy(const CancelOnDestroy&) = delete;
        CancelOnDestroy& operator=(const CancelOnDestroy&) = delete;
        TweenEngine& engine;
        TweenId id;
    };
    const TweenId watched =
        engine.TweenFloat(&targets, 0.0f, 1.0f, 10.0f, [](float) {}).OnStop([this] {
            Note("W stop");
        });
    auto guard = std::make_shared<CancelOnDestroy>(engine, watched);
    engine.TweenFloat(&targets, 0.0f, 1.0f, 0.25f, [guard](float) {}).OnComplete([this] {
        Note("G done");
    });
    guard.reset();  // the tween's setter holds the last reference now

    Step();
    Step();  // G completes; dropping its setter cancels W
    EXPECT_EQ(events, (std::vector<std::string>{"G done", "W stop"}));
    EXPECT_FALSE(engine.IsActive(watched));
    EXPECT_EQ(engine.ActiveCount(), 0u);

    Plain("N");
    Step();
    EXPECT_EQ(events.back(), "N 0");
}

TEST_F(TweenCallbacks, UpdateFromACallbackIsRefused) {
    LogCapture capture;
    engine
        .TweenFloat(&targets, 0.0f, 1.0f, 1.0f,
                    [this](float v) {
                        Note("R", v);
                        engine.Update(0.25f, 0.25f);
                    })
        .OnStop([this] { engine.Update(0.25f, 0.25f); });
    Plain("S");
    Step();
    Step();
    engine.Cancel(&targets);
    const std::vector<std::string> expected = {"R 0", "S 0", "R 0.25", "S 0.25"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 3u);
}

}  // namespace
}  // namespace platform
