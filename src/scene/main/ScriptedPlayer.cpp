#include "scene/main/ScriptedPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <string_view>

#include "cat/CatController.h"
#include "cat/ICatHealth.h"
#include "core/GameController.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Bounds.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/state/StateMachine.h"
#include "platform/time/Time.h"
#include "scene/main/MainScene.h"
#include "world/Door.h"
#include "world/Obstacle.h"
#include "world/Room.h"
#include "world/Wall.h"

namespace game::scene {
namespace {

// The cat's two circles (its health circle grazes, its small inner one dies on a core), each
// with a little room to spare: the cat sways about the lane it holds.
constexpr float kGrazeRadius = 0.11f + 0.03f;
constexpr float kCoreRadius = 0.05f + 0.03f;
// The door trigger's circle must touch the door band, with room to spare.
constexpr float kDoorReach = 0.05f - 0.03f;
constexpr float kNever = 1e6f;     // a core, the wall, beyond the cat's limits
constexpr float kGraze = 400.0f;   // one point of health
constexpr float kPickup = -4.0f;   // a pickup on the way
constexpr float kSideways = 0.2f;  // taking the next lane (keeps the way steady) ...
constexpr float kLater = 0.05f;    // ... and more so the later: turn early, not at the last
constexpr float kBerth = 0.06f;    // room kept from a core where there is room
constexpr float kNearCore = 60.0f;
constexpr float kHold = 0.008f;        // world units past its aim, at the least ...
constexpr float kSway = 0.03f;         // ... and at the most (the margins' room to spare)
constexpr float kDoorMiddle = 150.0f;  // at the door's edge, per step of the door band
constexpr float kOffTheDoor = 300.0f;  // per unit out of line with the door, at the end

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
    bySpot.reserve(256);
}

void ScriptedPlayer::SetSkill(float value, std::uint64_t seed) {
    skill = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 1.0f;
    mistakes.Seed(seed);
    decisionCount = 0;
    lapseFrames = 0;
    hand.Reset();
}

void ScriptedPlayer::OnUpdate() {
    if (input == nullptr || main == nullptr || main->states == nullptr)
        return;
    const auto began = std::chrono::steady_clock::now();
    Decide();
    busySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

void ScriptedPlayer::Decide() {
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
    hand.Reset();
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

bool ScriptedPlayer::ExitBand(const Room& room, float& from, float& to, float& y) {
    const Wall* wall = room.GetWall();
    if (wall == nullptr)
        return false;
    const int exit = room.RoomExitPos();
    const bool fork = exit == DoorId::ForkNarrow || exit == DoorId::ForkWide;
    if (fork && lastFork.Get() != &room) {
        lastFork = const_cast<Room*>(&room);
        takeLeft = !takeLeft;
    }
    // Where a player sees the way out: the open door's slot, at a fork the branch taken.
    const int slot = fork ? (takeLeft ? DoorId::ForkLeftExit : DoorId::ForkRightExit) : exit;
    const float l = static_cast<float>(wall->DoorLPos(slot));
    const float w = static_cast<float>(wall->DoorWidth(slot));
    if (l < 0.0f || w <= 0.0f)
        return false;
    const float left = room.transform().Position().x - Room::kColumns * room.tileSize * 0.5f;
    from = left + l * room.tileSize;
    to = left + (l + w) * room.tileSize;
    y = wall->transform().Position().y;
    // The band of the open door is what the cat must touch (the wall beside it is fatal).
    if (exit >= 0 && static_cast<std::size_t>(exit) < wall->doors.size()) {
        if (const Door* door = wall->doors[static_cast<std::size_t>(exit)].Get();
            door != nullptr && door->gameObject().ActiveInHierarchy()) {
            if (const auto* band = door->gameObject().GetComponent<platform::BoxCollider>()) {
                const platform::Bounds b = band->WorldBounds();
                from = std::max(from, b.Min().x);
                to = std::min(to, b.Max().x);
                y = b.center.y;
            }
        }
    }
    return to > from;
}

void ScriptedPlayer::Mark(float fromX, float toX, float fromY, float toY, float add, bool hazard) {
    // The steps and lanes the box [fromX, toX] x [fromY, toY] covers.
    const float s0 = (fromY - planCatY) / stepLength;
    const float s1 = (toY - planCatY) / stepLength;
    if (s1 < 0.0f || s0 >= static_cast<float>(steps))
        return;
    const auto firstStep = static_cast<std::size_t>(std::max(0.0f, std::floor(s0)));
    const auto lastStep = std::min(steps - 1, static_cast<std::size_t>(std::floor(s1)));
    const float l0 = std::ceil((fromX - laneX0) / laneWidth);
    const float l1 = std::floor((toX - laneX0) / laneWidth);
    if (l1 < 0.0f || l0 >= static_cast<float>(lanes) || l1 < l0)
        return;
    const auto firstLane = static_cast<std::size_t>(std::max(0.0f, l0));
    const auto lastLane = std::min(lanes - 1, static_cast<std::size_t>(l1));
    for (std::size_t st = firstStep; st <= lastStep; ++st) {
        if (hazard)
            stepHurts[st] = true;
        for (std::size_t ln = firstLane; ln <= lastLane; ++ln) {
            float& c = cost[st * kMaxLanes + ln];
            c = std::min(kNever, c + add);
        }
    }
}

float ScriptedPlayer::Plan(float catX, float catY, float viewMinX, float viewMaxX) {
    CatController& theCat = *main->cat;
    // One lane sideways per step ahead: the cat's sideways speed against the world's (both
    // scale alike with the speed curve and a speed bonus).
    const float scroll = std::abs(main->controller->ScrollSpeed().y);
    const float sideways = main->cat->HorizontalSpeed();
    const float ratio = scroll > 1e-4f && sideways > 1e-4f ? sideways / scroll : 0.6f;
    laneWidth = 0.03f;
    stepLength = std::clamp(laneWidth / ratio, 0.01f, 0.5f);
    laneX0 = viewMinX;
    lanes = std::clamp<std::size_t>(
        static_cast<std::size_t>(std::max(1.0f, (viewMaxX - viewMinX) / laneWidth)) + 1, 1,
        kMaxLanes);
    const float lookAhead = Lerp(0.8f, 2.2f, skill);
    steps =
        std::clamp<std::size_t>(static_cast<std::size_t>(lookAhead / stepLength) + 1, 2, kMaxSteps);
    planCatY = catY;
    // Only the cells of this plan are read.
    for (std::size_t st = 0; st < steps; ++st)
        std::fill_n(cost.begin() + static_cast<std::ptrdiff_t>(st * kMaxLanes), lanes, 0.0f);
    std::fill_n(stepHurts.begin(), steps, false);

    // The cat's limits in the room it is in.
    Mark(viewMinX - 1.0f, theCat.LeftX() - 0.001f, catY - 1.0f, catY + 100.0f, kNever);
    Mark(theCat.RightX() + 0.001f, viewMaxX + 1.0f, catY - 1.0f, catY + 100.0f, kNever);

    const ICatHealth* health = theCat.CatHP();
    const int hp = health != nullptr ? health->HP() : 3;
    for (platform::Collider* c : seen) {
        platform::GameObject& o = c->gameObject();
        if (!o.ActiveInHierarchy())
            continue;
        const platform::Bounds b = c->WorldBounds();
        if (Contains(o.Tag(), "Consumable")) {
            Mark(b.Min().x - 0.05f, b.Max().x + 0.05f, b.Min().y - 0.05f, b.Max().y + 0.05f,
                 kPickup);
            continue;
        }
        const Obstacle* piece = o.GetComponentInParent<Obstacle>();
        if (piece != nullptr && piece->InternalCollider() == c) {
            Mark(b.Min().x - kCoreRadius, b.Max().x + kCoreRadius, b.Min().y - kCoreRadius,
                 b.Max().y + kCoreRadius, kNever, true);
            // A wide berth where there is room: the cat sways and reacts late.
            Mark(b.Min().x - kCoreRadius - kBerth, b.Max().x + kCoreRadius + kBerth,
                 b.Min().y - kCoreRadius - kBerth, b.Max().y + kCoreRadius + kBerth, kNearCore,
                 true);
            continue;
        }
        // A dog costs two points, a piece one; the last points are the run.
        const int damage = Contains(o.Tag(), "Enemy") ? 2 : 1;
        Mark(b.Min().x - kGrazeRadius, b.Max().x + kGrazeRadius, b.Min().y - kGrazeRadius,
             b.Max().y + kGrazeRadius, hp <= damage ? kNever : kGraze * static_cast<float>(damage),
             true);
    }

    // The wall beside the open door, and the door at the end of what it sees.
    float doorFrom = catX, doorTo = catX, doorY = catY + 100.0f;
    const Room* room = main->controller->CurrentRoom();
    const bool door = room != nullptr && ExitBand(*room, doorFrom, doorTo, doorY);
    if (door) {
        const float from = doorFrom - kDoorReach, to = doorTo + kDoorReach;
        Mark(viewMinX - 1.0f, from - 0.001f, doorY - 0.06f, doorY + 0.06f, kNever);
        Mark(to + 0.001f, viewMaxX + 1.0f, doorY - 0.06f, doorY + 0.06f, kNever);
    }
    // Through the middle of the door where nothing is in the way: its edges are the wall.
    if (door) {
        const float centre = (doorFrom + doorTo) * 0.5f;
        const float half = std::max(0.01f, (doorTo - doorFrom) * 0.5f);
        for (std::size_t ln = 0; ln < lanes; ++ln) {
            const float x = laneX0 + static_cast<float>(ln) * laneWidth;
            const float off = std::min(1.0f, std::abs(x - centre) / half);
            Mark(x - 0.001f, x + 0.001f, doorY - 0.06f, doorY + 0.06f, kDoorMiddle * off * off);
        }
    }
    const float wallStep = (doorY - catY) / stepLength;
    const bool doorInSight = door && wallStep < static_cast<float>(steps);

    // Cheapest way from each cell to the end of the plan, one step at a time.
    const std::size_t last = steps - 1;
    for (std::size_t ln = 0; ln < lanes; ++ln) {
        const float x = laneX0 + static_cast<float>(ln) * laneWidth;
        const float off = door && !doorInSight
                              ? std::max({0.0f, doorFrom + 0.05f - x, x - doorTo + 0.05f})
                              : 0.0f;
        toGo[last * kMaxLanes + ln] = cost[last * kMaxLanes + ln] + off * kOffTheDoor;
    }
    for (std::size_t st = last; st-- > 0;) {
        for (std::size_t ln = 0; ln < lanes; ++ln) {
            const float move = kSideways * (1.0f + kLater * static_cast<float>(st));
            float best = toGo[(st + 1) * kMaxLanes + ln];
            if (ln > 0)
                best = std::min(best, toGo[(st + 1) * kMaxLanes + ln - 1] + move);
            if (ln + 1 < lanes)
                best = std::min(best, toGo[(st + 1) * kMaxLanes + ln + 1] + move);
            toGo[st * kMaxLanes + ln] = std::min(kNever * 4.0f, cost[st * kMaxLanes + ln] + best);
        }
    }

    // Follow the cheapest way from the cat's lane; where it meets what is ahead is where
    // the cat is wanted (the end of the way when nothing is in it).
    std::size_t ln = static_cast<std::size_t>(
        std::clamp((catX - laneX0) / laneWidth + 0.5f, 0.0f, static_cast<float>(lanes - 1)));
    float headFor = laneX0 + static_cast<float>(ln) * laneWidth;
    float wanted = headFor;
    bool met = false;
    for (std::size_t st = 0; st < last; ++st) {
        const float move = kSideways * (1.0f + kLater * static_cast<float>(st));
        std::size_t next = ln;
        float best = toGo[(st + 1) * kMaxLanes + ln];
        if (ln > 0 && toGo[(st + 1) * kMaxLanes + ln - 1] + move < best) {
            best = toGo[(st + 1) * kMaxLanes + ln - 1] + move;
            next = ln - 1;
        }
        if (ln + 1 < lanes && toGo[(st + 1) * kMaxLanes + ln + 1] + move < best)
            next = ln + 1;
        ln = next;
        const float x = laneX0 + static_cast<float>(ln) * laneWidth;
        if (st < 3)
            headFor = x;
        wanted = x;
        if (!met && stepHurts[st + 1]) {
            met = true;
            targetX = x;
        }
    }
    if (!met)
        targetX = wanted;
    return headFor;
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
    // By place, not by the physics world's slots (which depend on what came before); each
    // place is read once, not at every comparison.
    bySpot.clear();
    for (platform::Collider* c : seen)
        bySpot.emplace_back(c->WorldBounds().center, c);
    std::sort(bySpot.begin(), bySpot.end(), [](const auto& a, const auto& b) {
        return a.first.x != b.first.x ? a.first.x < b.first.x : a.first.y < b.first.y;
    });
    for (std::size_t i = 0; i < bySpot.size(); ++i)
        seen[i] = bySpot[i].second;
    // Where the cat will be when what it decides now is acted on: the decisions already
    // taken and not yet carried out move it on meanwhile.
    const auto delay = static_cast<std::size_t>(std::lround(Lerp(24.0f, 0.0f, skill)));
    const float perFrame =
        main->cat->HorizontalSpeed() * main->cat->Multiplier() * platform::Time::DeltaTime();
    const float scroll = std::abs(main->controller->ScrollSpeed().y);
    const float forwardPerFrame = scroll > 1e-4f && main->cat->HorizontalSpeed() > 1e-4f
                                      ? perFrame * scroll / main->cat->HorizontalSpeed()
                                      : 0.0f;
    float planX = cat.x;
    for (std::size_t i = 0; i + 1 < delay && i < decisionCount; ++i)
        planX += static_cast<float>(decisions[i]) * perFrame;
    planX = std::clamp(planX, main->cat->LeftX(), main->cat->RightX());
    const float planY = cat.y + static_cast<float>(delay) * forwardPerFrame;
    const float goal = Plan(planX, planY, view.minX, view.maxX);

    // Acts on what it decided a reaction delay ago. The side comes from a steady hand: it
    // runs past its aim by about two frames' way (the room its margins leave for a sway)
    // before it turns back, and holds a side a few frames at least.
    const float sway = std::clamp(2.0f * perFrame, kHold, kSway);
    const std::int8_t now = hand.Next(planX, goal, sway);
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
