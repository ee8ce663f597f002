#include "scene/main/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "cat/CatController.h"
#include "core/GameController.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Bounds.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/state/StateMachine.h"
#include "scene/main/MainScene.h"
#include "world/Room.h"
#include "world/Wall.h"

namespace game::scene {
namespace {

constexpr float kCatRadius = 0.12f;  // about the cat's health circle, a graze beyond it
constexpr float kMargin = 0.04f;     // room kept from what hurts

bool Contains(std::string_view tag, std::string_view part) {
    return tag.find(part) != std::string_view::npos;
}

bool Hurts(std::string_view tag) {
    return Contains(tag, "Obstacle") || Contains(tag, "Enemy");
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

void ScriptedPlayer::OnCreate() {
    // More than a view ever holds, so looking allocates nothing once running.
    seen.reserve(256);
    scratch.reserve(256);
}

void ScriptedPlayer::SetSkill(float value, std::uint64_t seed) {
    skill = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 1.0f;
    mistakes.Seed(seed);
    decisionCount = 0;
    lapseFrames = 0;
}

void ScriptedPlayer::OnUpdate() {
    if (input == nullptr || main == nullptr || main->states == nullptr)
        return;
    const std::string_view top = main->states->CurrentStateName();
    const std::string_view inner =
        main->playingStates != nullptr ? main->playingStates->CurrentStateName() : "";
    if (menuOnly && top != "Menu") {
        Release();
    } else if (top == "Menu" || (top == "Playing" && inner == "Idle")) {
        Tap();
    } else if (top == "Playing" && inner == "Running") {
        Steer();
    } else {
        Release();
    }
}

void ScriptedPlayer::Release() {
    if (held)
        input->PointerUp();
    held = false;
    decisionCount = 0;
    lapseFrames = 0;
}

void ScriptedPlayer::Tap() {
    // Down one frame, up the next: each press is a new tap.
    if (held) {
        Release();
        return;
    }
    const platform::ScreenSize s = input->Screen();
    input->PointerDown({static_cast<float>(s.width) * 0.5f, static_cast<float>(s.height) * 0.5f});
    held = true;
}

bool ScriptedPlayer::ExitX(const Room& room, float& x) {
    const Wall* wall = room.GetWall();
    if (wall == nullptr)
        return false;
    int slot = room.RoomExitPos();
    const bool fork = slot == DoorId::ForkNarrow || slot == DoorId::ForkWide;
    if (fork && lastFork.Get() != &room) {
        lastFork = const_cast<Room*>(&room);
        takeLeft = !takeLeft;
    }
    // The open door of the room's wall, where a player sees it.
    if (fork)
        slot = takeLeft ? DoorId::ForkLeftExit : DoorId::ForkRightExit;
    const float l = static_cast<float>(wall->DoorLPos(slot));
    const float w = static_cast<float>(wall->DoorWidth(slot));
    x = room.transform().Position().x + (l + w * 0.5f) * room.tileSize -
        Room::kColumns * room.tileSize * 0.5f;
    return true;
}

void ScriptedPlayer::AvoidHazards(float catY, float left, float right, float& x) {
    // Furniture off a winding path can cover every lane over the whole distance it looks
    // ahead; then what is nearer counts first (half, then a quarter of that distance), so it
    // still goes round the next piece instead of running straight into it.
    const float lookAhead = Lerp(0.8f, 2.2f, skill);
    for (const float horizon : {lookAhead, lookAhead * 0.5f, lookAhead * 0.25f}) {
        blockedCount = 0;
        for (platform::Collider* c : seen) {
            platform::GameObject& o = c->gameObject();
            if (!Hurts(o.Tag()) || !o.ActiveInHierarchy() || blockedCount == blocked.size())
                continue;
            const platform::Bounds b = c->WorldBounds();
            // Passed already, or too far ahead to matter yet.
            if (b.Max().y < catY - kCatRadius || b.Min().y > catY + horizon)
                continue;
            blocked[blockedCount++] = {b.Min().x - kCatRadius - kMargin,
                                       b.Max().x + kCatRadius + kMargin};
        }
        const auto free = [this](float at) {
            for (std::size_t i = 0; i < blockedCount; ++i) {
                if (at > blocked[i].from && at < blocked[i].to)
                    return false;
            }
            return true;
        };
        if (free(x))
            return;
        // The nearest free edge, weighing the way there from where it was heading (not from
        // the cat, which sways about its aim: two edges at about the same distance would swap
        // every frame and keep it in the middle) and the distance from the goal.
        float best = x;
        float bestCost = 1e9f;
        for (std::size_t i = 0; i < blockedCount; ++i) {
            for (const float edge : {blocked[i].from - 0.001f, blocked[i].to + 0.001f}) {
                if (edge < left || edge > right || !free(edge))
                    continue;
                const float cost = std::abs(edge - targetX) + 0.5f * std::abs(edge - x);
                if (cost < bestCost) {
                    bestCost = cost;
                    best = edge;
                }
            }
        }
        if (bestCost < 1e9f) {
            x = best;
            return;
        }
    }
}

void ScriptedPlayer::Steer() {
    const Room* room = main->controller != nullptr ? main->controller->CurrentRoom() : nullptr;
    if (room == nullptr || main->cat == nullptr || main->camera == nullptr) {
        Release();
        return;
    }
    const platform::Vec3 cat = main->cat->transform().Position();
    const platform::ViewRect view = main->camera->ViewBounds();
    platform::Bounds look;
    look.SetMinMax({view.minX, cat.y - 0.5f, 0}, {view.maxX, view.maxY, 0});
    platform::Collider::FindInBox(look, seen, scratch);
    // Only what hurts or is picked up matters here (not the doors, floors or the cat).
    std::erase_if(seen, [](const platform::Collider* c) {
        const std::string& tag = c->gameObject().Tag();
        return !Hurts(tag) && !Contains(tag, "Consumable");
    });
    // By place, not by the physics world's slots (which depend on what came before).
    std::sort(seen.begin(), seen.end(),
              [](const platform::Collider* a, const platform::Collider* b) {
                  const platform::Vec3 pa = a->WorldBounds().center;
                  const platform::Vec3 pb = b->WorldBounds().center;
                  return pa.x != pb.x ? pa.x < pb.x : pa.y < pb.y;
              });

    float goal = cat.x;
    if (!ExitX(*room, goal)) {
        Release();
        return;
    }
    // A pickup close to the way is worth the detour.
    const float lookAhead = Lerp(0.8f, 2.2f, skill);
    for (platform::Collider* c : seen) {
        platform::GameObject& o = c->gameObject();
        if (!Contains(o.Tag(), "Consumable") || !o.ActiveInHierarchy())
            continue;
        const platform::Bounds b = c->WorldBounds();
        if (b.center.y > cat.y && b.center.y < cat.y + lookAhead &&
            std::abs(b.center.x - goal) < 0.35f) {
            goal = b.center.x;
            break;
        }
    }
    AvoidHazards(cat.y, main->cat->LeftX(), main->cat->RightX(), goal);
    targetX = goal;

    // Acts on what it decided a reaction delay ago.
    const std::int8_t now = cat.x < goal ? 1 : -1;
    const auto delay = static_cast<std::size_t>(std::lround(Lerp(24.0f, 0.0f, skill)));
    std::copy_backward(decisions.begin(), decisions.end() - 1, decisions.end());
    decisions[0] = now;
    decisionCount = std::min(decisionCount + 1, decisions.size());
    std::int8_t acted = decisions[std::min(delay, decisionCount - 1)];
    // Now and then a slip: the wrong way for a moment.
    if (lapseFrames > 0) {
        --lapseFrames;
        acted = static_cast<std::int8_t>(-acted);
    } else if (mistakes.Value() < (1.0f - skill) * 0.012f) {
        lapseFrames = mistakes.Range(10, 30);
    }

    const platform::ScreenSize s = input->Screen();
    const platform::Vec2 finger{static_cast<float>(s.width) * (acted > 0 ? 0.75f : 0.25f),
                                static_cast<float>(s.height) * 0.3f};
    if (held) {
        input->MovePointer(finger);
    } else {
        input->PointerDown(finger);
        held = true;
    }
}

}  // namespace game::scene
