/*
 * Sends a row of enemies across a room by tweening the row's container between two side markers.
 * Enabling picks a side at random, has the row lay itself out, and uses the reported dog positions
 * to stretch both the path and its duration. Disabling cancels the tween and puts the row back at
 * the start marker. A trigger entry starts a plain run on real time, reusing the direction picked
 * at the last enable. Both runs take their timing from the shared static enemyCount and the
 * controller's speed values, so the count must be set before the room is enabled.
 */
#include "cat/EnemyCrossing.h"

#include <charconv>
#include <cmath>
#include <string>

#include "audio/SoundManager.h"
#include "cat/EnemyContainer.h"
#include "core/GameController.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/random/Random.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"

namespace game {

namespace {
constexpr float kFullCrossing = 4.0f;
}

// With no tagged object the handle stays empty, and the timing methods below fall back to a factor
// of 1.
void EnemyCrossing::OnCreate() {
    if (platform::GameObject* o = scene().FindWithTag("GameController"))
        gc = o->GetComponent<GameController>();
}

float EnemyCrossing::Duration() {
    GameController* controller = gc.Get();
    const float m = controller != nullptr ? controller->Multiplier() : 1.0f;
    // A zero, negative, NaN or infinite factor would give an endless, backward or instant
    // crossing, so those use the full 4 seconds. A factor of 2 gives 2 seconds.
    duration = m > 0.0f && std::isfinite(m) ? kFullCrossing / m : kFullCrossing;
    return duration;
}

float EnemyCrossing::Delay() const {
    const GameController* controller = gc.Get();
    const float mode = controller != nullptr ? controller->GameModeSpeed : 1.0f;
    // Three dogs at mode speed 1 wait 2 - 0.9 = 1.1 seconds; at mode speed 2 they wait 0.55.
    const float delay = 2.0f - 0.3f * static_cast<float>(enemyCount);
    return mode > 0.0f ? delay / mode : delay;
}

float EnemyCrossing::DurationFactor(float first, float last, float span) {
    if (span == 0.0f || !std::isfinite(span))
        return 1.0f;
    // The path in OnEnable is last + span - first long, so scaling the time by the same ratio
    // keeps the row's speed independent of its length. With first 1, last 3 and span 10 the factor
    // is 1.2: 12 units in 4.8 seconds, the same 2.5 units per second as 10 units in 4.
    return (last + span - first) / span;
}

void EnemyCrossing::OnEnable() {
    EnemyContainer* row = enemiesTransform.Get();
    const platform::GameObject* from = start.Get();
    const platform::GameObject* to = end.Get();
    if (row == nullptr || from == nullptr || to == nullptr)
        return;
    direction = platform::Random::Global().Value() > 0.5f;
    const platform::Vec3 s = from->transform().LocalPosition();
    const platform::Vec3 e = to->transform().LocalPosition();
    row->transform().SetLocalPosition(direction ? s : e);
    // The row must be laid out before the tween is built, because first and last shift both end
    // points and set the duration.
    const auto [first, last] = row->EnemiesInit(direction, enemyCount);
    const float span = e.x - s.x;
    const platform::Vec3 a =
        direction ? s - platform::Vec3{last, 0, 0} : e + platform::Vec3{last, 0, 0};
    const platform::Vec3 b =
        direction ? e - platform::Vec3{first, 0, 0} : s + platform::Vec3{first, 0, 0};
    // Duration() stores the time of a full crossing, so LastDuration() does not include the row's
    // factor.
    platform::TransformTweens::MoveLocal(row->transform(), a, b,
                                         DurationFactor(first, last, span) * Duration())
        .SetDelay(Delay())
        .SetName("crossing");
    // Heard only in a run under way: rooms also come out of the pool while the world is
    // frozen (warmed up when the scene is built, the first room of a run).
    const GameController* controller = gc.Get();
    if (!movingSound.empty() && controller != nullptr && controller->InternalMultiplier() > 0) {
        if (const SMSoundPtr sound = SoundManager::PlaySound(movingSound))
            sound->SetVolume(soundVolume);
    }
}

void EnemyCrossing::OnDisable() {
    EnemyContainer* row = enemiesTransform.Get();
    if (row == nullptr)
        return;
    // Cancelled before the row is moved, since a tween still running would overwrite the restored
    // position.
    platform::TweenEngine::Main().Cancel(row->TweenTarget());
    if (const platform::GameObject* from = start.Get())
        row->transform().SetLocalPosition(from->transform().LocalPosition());
}

void EnemyCrossing::CatEntered() {
    EnemyContainer* row = enemiesTransform.Get();
    const platform::GameObject* from = start.Get();
    const platform::GameObject* to = end.Get();
    if (row == nullptr || from == nullptr || to == nullptr)
        return;
    const float count = static_cast<float>(enemyCount);
    // Both sides are scaled from the parent's origin: with two dogs, sides at x -3 and 3 become -6
    // and 6. Duration() is not scaled along, so longer rows move faster here.
    const platform::Vec3 s = from->transform().LocalPosition() * count;
    const platform::Vec3 e = to->transform().LocalPosition() * count;
    const float delay = Delay();
    platform::TransformTweens::MoveLocal(row->transform(), direction ? s : e, direction ? e : s,
                                         Duration())
        .SetDelay(delay)
        .SetRealTime();
    char text[32];
    // Six significant digits, as the developer reads it ("Delay:1.1").
    const auto written =
        std::to_chars(text, text + sizeof text, delay, std::chars_format::general, 6);
    // to_chars writes no terminator, so the string is bounded by the returned pointer.
    platform::Log::Info("Delay:" + std::string(text, written.ptr));
}

}  // namespace game
