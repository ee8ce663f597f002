#pragma once
// The headless runner's player, a bot that sees what a player sees. It taps through the menu
// and the idle state, and while running it keeps a finger on the screen and moves it to the
// half that steers the cat where it wants to go. Where that is comes from a plan over what
// is ahead of the cat, in the cat's own terms: a grid of lanes (a few centimetres apart)
// by steps ahead (as far as the cat moves sideways by one lane while the room scrolls by
// one step), on which each step can keep its lane or take the next one, as the cat can.
// The cheapest way through that grid is taken:
// - the cores of furniture (the inner collider of an `Obstacle`) and the wall beside the
//   open door of its room (the other branch than at the fork before) are never entered;
// - grazing what hurts (colliders tagged "Obstacle" or "Enemy") costs health, and costs the
//   plan accordingly (a graze that would take the last health is as bad as a core);
// - pickups ("Consumable") on the way are worth a little;
// - at the end of what it sees it wants to be in line with the open door.
// Its finger keeps a side as a person's does (BotHand): it holds the cat a little past its
// aim before turning back and never turns straight back, so the cat sways about a lane
// rather than flipping its direction (and its switch sound) every frame.
// It reads only the scene (colliders, their tags and bounds, rooms, doors and the cat) and
// the speeds the player sees, never the game's random generator. How well it plays is
// `skill`, 0 to 1 (1 the best): it acts on what it saw a reaction delay ago (0.4 s at 0,
// none at 1), looks less far ahead, and now and then steers the wrong way for a moment (an
// error rate that falls to none at 1). Its mistakes come from a generator of its own,
// seeded by the run, so a run stays repeatable.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/random/Random.h"
#include "scene/main/BotHand.h"

namespace platform {
class Collider;
class ScriptedInput;
}  // namespace platform

namespace game {
class Room;
}

namespace game::scene {

struct MainScene;

class ScriptedPlayer : public platform::Component {
public:
    platform::ScriptedInput* input = nullptr;
    const MainScene* main = nullptr;
    // Only taps through the menu (a replay plays the run itself).
    bool menuOnly = false;

    // 0 to 1 (clamped); 1 when never set: the old scripted player's sure hand.
    void SetSkill(float value, std::uint64_t seed);
    float Skill() const { return skill; }
    // Where it wants the cat this frame (world x), for tests.
    float TargetX() const { return targetX; }
    // Wall-clock seconds spent in its frames so far (for benchmarks: not the game's cost).
    double BusySeconds() const { return busySeconds; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    static constexpr std::size_t kMaxDelayFrames = 32;
    static constexpr std::size_t kMaxSeen = 48;
    static constexpr std::size_t kMaxLanes = 96;
    static constexpr std::size_t kMaxSteps = 64;

    void Decide();
    void Tap();
    void Steer();
    void Release();
    // The door band of the way out of the room the cat is in (its bounds in x, its height),
    // or false.
    bool ExitBand(const Room& room, float& from, float& to, float& y);
    // Lays the costs of what is ahead on the grid and finds the cheapest way; returns the
    // world x the cat should head for now.
    float Plan(float catX, float catY, float viewMinX, float viewMaxX);
    void Mark(float fromX, float toX, float fromY, float toY, float add, bool hazard = false);

    platform::Handle<Room> lastFork;
    bool takeLeft = false;
    bool held = false;
    float skill = 1.0f;
    float targetX = 0.0f;
    double busySeconds = 0.0;
    platform::Random mistakes{1};
    // Decisions (+1 right, -1 left) of the last frames, so the one acted on is delayed.
    std::array<std::int8_t, kMaxDelayFrames> decisions{};
    std::size_t decisionCount = 0;
    int lapseFrames = 0;
    BotHand hand;
    // Reused every frame: a look at the view allocates nothing.
    std::vector<platform::Collider*> seen;
    std::vector<std::pair<platform::Vec3, platform::Collider*>> bySpot;  // seen, by place
    std::vector<std::uint64_t> scratch;
    // The plan: lanes from laneX0 every laneWidth, steps from the cat every stepLength.
    float laneX0 = 0.0f;
    float laneWidth = 0.03f;
    float stepLength = 0.05f;
    float planCatY = 0.0f;
    std::size_t lanes = 0;
    std::size_t steps = 0;
    std::array<float, kMaxLanes * kMaxSteps> cost{};
    std::array<float, kMaxLanes * kMaxSteps> toGo{};
    std::array<bool, kMaxSteps> stepHurts{};
};

}  // namespace game::scene
