#pragma once
// The headless runner's player, a bot that sees what a player sees. It taps through the menu
// and the idle state, and while running it keeps a finger on the screen and moves it to the
// half that steers the cat where it wants to go:
// - toward the way out of the room it is in (the open door of its wall), taking the other
//   branch than at the fork before;
// - around what hurts ahead of the cat (trigger colliders tagged with "Obstacle" or "Enemy"
//   in the view), to the nearest free side;
// - toward a pickup ahead ("Consumable") when that is on the way.
// It reads only the scene (colliders, their tags and bounds, rooms and the cat), never the
// game's random generator. How well it plays is `skill`, 0 to 1 (1 the best): it acts on
// what it saw a reaction delay ago (0.4 s at 0, none at 1), looks less far ahead, and now
// and then steers the wrong way for a moment (an error rate that falls to none at 1). Its
// mistakes come from a generator of its own, seeded by the run, so a run stays repeatable.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/random/Random.h"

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

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    static constexpr std::size_t kMaxDelayFrames = 32;
    static constexpr std::size_t kMaxSeen = 48;

    void Tap();
    void Steer();
    void Release();
    // The world x of the way out of the room the cat is in, or false.
    bool ExitX(const Room& room, float& x);
    // Moves `x` off every hurting thing ahead, to the nearest free edge within the cat's
    // limits (unchanged when there is none).
    void AvoidHazards(float catY, float left, float right, float& x);

    platform::Handle<Room> lastFork;
    bool takeLeft = false;
    bool held = false;
    float skill = 1.0f;
    float targetX = 0.0f;
    platform::Random mistakes{1};
    // Decisions (+1 right, -1 left) of the last frames, so the one acted on is delayed.
    std::array<std::int8_t, kMaxDelayFrames> decisions{};
    std::size_t decisionCount = 0;
    int lapseFrames = 0;
    // Reused every frame: a look at the view allocates nothing.
    std::vector<platform::Collider*> seen;
    std::vector<std::uint64_t> scratch;
    struct Blocked {
        float from, to;
    };
    std::array<Blocked, kMaxSeen> blocked{};
    std::size_t blockedCount = 0;
};

}  // namespace game::scene
