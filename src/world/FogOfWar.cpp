#include "world/FogOfWar.h"

#include <algorithm>
#include <cmath>

#include "cat/CatController.h"
#include "core/GameController.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "world/Room.h"
#include "world/RoomColor.h"

namespace game {

float FogOfWar::FogFactor(float distance, float start, float end) {
    float f = 0.0f;
    if (!std::isfinite(distance))
        f = 0.0f;
    else if (start == end)
        f = distance <= end ? 1.0f : 0.0f;
    else
        f = (start - distance) / (start - end);
    if (!std::isfinite(f))
        return 0.0f;
    return std::clamp(f, 0.0f, 1.0f);
}

void FogOfWar::OnCreate() {
    FindParts();
    UpdateChildrenList();
    // Room for the furniture and pickups the spawner adds, so collecting them later (every
    // time the room is used again) allocates nothing.
    scratch.reserve(scratch.size() + kSpawnedRoom);
    srs.reserve(srs.size() + kSpawnedRoom);
}

void FogOfWar::FindParts() {
    if (!room)
        room = gameObject().GetComponent<Room>();
    if (!gc) {
        if (platform::GameObject* o = scene().FindWithTag("GameController"))
            gc = o->GetComponent<GameController>();
        if (!gc)
            gc = GameController::Current();
    }
    if (!cat) {
        if (platform::GameObject* o = scene().FindWithTag("Player"))
            cat = o->GetComponent<CatController>();
    }
}

void FogOfWar::OnStart() {
    UpdateChildrenList();
    RunFogCalc();
}

void FogOfWar::OnEnable() {
    FindParts();
    UpdateChildrenList();
    RunFogCalc();
}

void FogOfWar::UpdateChildrenList() {
    scratch.clear();
    gameObject().GetComponentsInChildren(scratch, true);
    srs.clear();
    srs.reserve(scratch.size());
    laidOut = true;  // paint what came in at the next step
    for (platform::SpriteRenderer* sr : scratch) {
        const bool fogged = sr->gameObject().Tag().find("noFog") == std::string::npos;
        srs.push_back({sr, sr->gameObject().GetComponent<RoomColor>(), fogged});
    }
}

void FogOfWar::RunFogCalc() {
    Calc(true);
    laidOut = true;
}

void FogOfWar::Calc(bool force) {
    const Room* r = room.Get();
    const CatController* c = cat.Get();
    if (r == nullptr || c == nullptr)
        return;  // nothing to measure against: the colours stay
    const GameController* controller = gc.Get();
    const float start =
        lerpStartFromGC && controller != nullptr ? controller->FogOfWarLerpStart().y : lerpStart.y;
    // Half the room's height: from its middle down to its bottom edge.
    const float bottom = r->transform().Position().y - 0.5f * r->Length();
    const float distance = bottom - c->transform().Position().y;
    lerp = FogFactor(distance, start, lerpEnd.y);
    Paint(lerp, force);
}

void FogOfWar::Paint(float factor, bool force) {
    // The colours only change with the factor (or with what was collected).
    if (!force && factor == paintedFactor)
        return;
    paintedFactor = factor;
    for (const Fogged& f : srs) {
        platform::SpriteRenderer* sr = f.renderer.Get();
        // A pickup taken or a part given back to the pool since the collection may already
        // lie in another room, whose fog it follows now.
        if (sr == nullptr || !f.fogged || !sr->transform().IsChildOf(transform()))
            continue;
        const RoomColor* rc = f.color.Get();
        const platform::Color own = rc != nullptr ? rc->TrueColor() : platform::Color::White();
        sr->SetColor(platform::Color::Lerp(fogColor, own, factor));
    }
}

bool FogOfWar::Followed() const {
    const Room* r = room.Get();
    const GameController* controller = gc.Get();
    const CatController* c = cat.Get();
    if (r == nullptr || c == nullptr)
        return false;
    if (controller != nullptr && controller->CurrentRoom() == r)
        return true;
    const Room* parent = r->ParentRoom();
    return r->HasCatInParents() && parent != nullptr &&
           parent->GetChildAtExitPos(c->transform().Position()) == r;
}

void FogOfWar::OnUpdate() {
    const bool force = laidOut;
    laidOut = false;
    if (alwaysFog) {
        lerp = 0.0f;
        Paint(0.0f, force);
    } else if (force || Followed()) {
        Calc(force);
    }
}

}  // namespace game
