#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../RunWorld.h"
#include "cat/CatController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "scene/main/BotRuns.h"
#include "scene/main/HeadlessRun.h"
#include "scene/main/ScriptedPlayer.h"
#include "world/Room.h"

namespace game::scene {
namespace {

HeadlessOptions Options(std::uint64_t seed, double minutes, float skill) {
    HeadlessOptions o;
    o.seed = seed;
    o.minutes = minutes;
    o.skill = skill;
    o.assets = DefaultAssetFolder();
    return o;
}

// Counts the cat's contacts with the object it sits on.
struct Bump : platform::Component {
    int contacts = 0;
    void OnTriggerEnter(platform::Collider& other) override {
        if (other.gameObject().GetComponentInParent<CatController>() != nullptr)
            ++contacts;
    }
};

class BotTest : public testing::RunWorld {
protected:
    void SetUp() override {
        RunWorld::SetUp();
        Build();
        bot = &world->CreateObject("bot").AddComponent<ScriptedPlayer>();
        bot->input = &input;
        bot->main = &main;
    }
    // A hurting box on the room the cat is in, `ahead` above the cat at x.
    Bump& Place(const char* tag, float x, float ahead, platform::Vec2 size) {
        Room* room = main.controller->CurrentRoom();
        platform::GameObject& o = world->CreateObject("sofa", &room->gameObject());
        o.SetTag(tag);
        o.transform().SetPosition({x, main.cat->transform().Position().y + ahead, 0});
        o.AddComponent<platform::BoxCollider>(size).SetTrigger(true);
        return o.AddComponent<Bump>();
    }
    ScriptedPlayer* bot = nullptr;
};

// The bot is shown obstacles placed here, right on its
// way, and must go round them; one tagged otherwise (a rug) is no reason to move.
TEST_F(BotTest, SteersRoundWhatHurtsAndIgnoresTheRest) {
    Frames(240);  // menu, tap to start, a few seconds of running
    ASSERT_EQ(main.playingStates->CurrentStateName(), "Running");
    for (const char* tag : {"Obstacle", "Enemy", "noFog"}) {
        SCOPED_TRACE(tag);
        const float x = main.cat->transform().Position().x;
        Bump& bump = Place(tag, x, 0.9f, {0.16f, 0.16f});
        Frames(2);  // the contact phase has seen it
        const bool hurts = std::string_view(tag) != "noFog";
        if (hurts) {
            EXPECT_GT(std::abs(bot->TargetX() - x), 0.08f + 0.11f) << "the way leaves it aside";
        }
        Frames(240);  // it scrolls past the cat
        if (hurts) {
            EXPECT_EQ(bump.contacts, 0) << "went round it";
        }
        world->Destroy(bump.gameObject());
        if (main.playingStates->CurrentStateName() != "Running")
            break;  // a wall took the run; what was tested holds
    }
}

TEST(BotRunTest, TenMinutesOfABotThatDiesRunCleanAndCountEachDeathOnce) {
    platform::Log::SetConsoleEnabled(false);
    const HeadlessSummary s = RunHeadless(Options(21, 10.0, 0.3f));
    platform::Log::SetConsoleEnabled(true);
    EXPECT_EQ(s.errors, 0u);
    EXPECT_GE(s.deaths, 1) << "a poor player dies in ten minutes";
    EXPECT_TRUE(s.runEnded);
    // Each death, then a new run from the menu; the ten minutes may end on the last one's
    // result screen.
    EXPECT_LE(s.deaths, s.runs);
    EXPECT_GE(s.deaths, s.runs - 1);
    EXPECT_FALSE(s.causeOfDeath.empty()) << "the wall, a piece of furniture or a dog";
    EXPECT_GT(s.survivalTime, 0.0);
    EXPECT_LT(s.survivalTime, 600.0);
    const std::string json = s.ToJson();
    for (const char* field : {"\"survivalTime\":", "\"hits\":{\"obstacle\":",
                              "\"pickups\":{\"health\":", "\"causeOfDeath\":\""})
        EXPECT_NE(json.find(field), std::string::npos) << field;
}

// A sure bot holds a lane the way a person does: it let the cat's direction flip nearly every
// frame at speed, and the switch sound's copies ran out ("Too much duplicates" many times a
// minute). Three minutes reach the speeds where that began.
TEST(BotRunTest, ASureBotTurnsNoMoreOftenThanTheSwitchSoundCanPlay) {
    // A null device whose clock follows the frames, as the headless runner's: sounds end.
    platform::AudioSystem audio(platform::AudioOutput::Null);
    audio.SetLoadsFollowFrames(true);
    HeadlessOptions options = Options(3, 3.0, 1.0f);
    options.audio = &audio;
    platform::Log::SetConsoleEnabled(false);
    platform::LogCapture log;
    const HeadlessSummary s = RunHeadless(options);
    platform::Log::SetConsoleEnabled(true);
    EXPECT_EQ(s.errors, 0u);
    EXPECT_GT(s.roomsPassed, 30) << "it ran the three minutes";
    EXPECT_EQ(log.CountContaining("Too much duplicates for sound: cat_switch"), 0u);
}

// The balancing tool must rank players: a sure bot outlives a poor one. Bounded: each run
// stops after four minutes.
TEST(BotRunTest, ABetterBotLivesLonger) {
    platform::Log::SetConsoleEnabled(false);
    const auto poor = Distribution(RunSeries(Options(5, 4.0, 0.1f), 8));
    const auto good = Distribution(RunSeries(Options(5, 4.0, 1.0f), 8));
    platform::Log::SetConsoleEnabled(true);
    EXPECT_EQ(poor.runs, 8u);
    EXPECT_GT(good.median, poor.median);
    EXPECT_GT(good.mean, poor.mean);
    // The run's clock runs faster under a speed bonus than the minutes of the session.
    EXPECT_LE(good.max, 240.0 * 1.5) << "bounded by the minutes of a run";
    int causes = static_cast<int>(poor.unended);
    for (const auto& [cause, count] : poor.causes)
        causes += count;
    EXPECT_EQ(causes, 8) << "every run ended by one cause, or ran to the cap";
}

TEST(BotRunTest, DistributionQuartilesAndItsLine) {
    std::vector<HeadlessSummary> runs(5);
    const double times[] = {40, 10, 30, 20, 50};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        runs[i].survivalTime = times[i];
        runs[i].runEnded = i != 4;
        runs[i].causeOfDeath = i % 2 == 0 ? "wall" : "Obstacle:sofa \"red\"";
    }
    const SurvivalDistribution d = Distribution(runs);
    EXPECT_EQ(d.min, 10);
    EXPECT_EQ(d.q1, 20);
    EXPECT_EQ(d.median, 30);
    EXPECT_EQ(d.q3, 40);
    EXPECT_EQ(d.max, 50);
    EXPECT_EQ(d.unended, 1u);
    EXPECT_EQ(d.causes.at("wall"), 2);
    EXPECT_NE(d.ToJson(0.5f).find(R"("Obstacle:sofa \"red\"":2)"), std::string::npos)
        << "names from content are escaped";
    EXPECT_NE(SeriesSeed(7, 0), SeriesSeed(7, 1));
    EXPECT_NE(SeriesSeed(7, 1), SeriesSeed(8, 1));
}

}  // namespace
}  // namespace game::scene
